// The ad pacing options a web host page sends: any text at all.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ad/GameOptions.h"
#include "engine/platform/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vantry::GameOptions::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
