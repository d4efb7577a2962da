// The data catalogues a player may edit (--assets): the first byte picks the catalogue, the
// rest is its text. A rejected file is fine; a crash, a hang or a sanitizer report is not.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/platform/Log.h"
#include "game/levels/LevelCatalogue.h"
#include "menu/UpgradeCatalogue.h"
#include "menu/customization/CustomizationCatalogue.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    engine::AssetStore store;
    switch (data[0] % 3) {
        case 0:
            vantry::LevelCatalogue::FromJson(text, store);
            break;
        case 1:
            vantry::UpgradeCatalogue::FromJson(text, store);
            break;
        default:
            vantry::Quillmarsh::Menu::Customization::CustomizationCatalogue::FromJson(text, store);
            break;
    }
    return 0;
}
