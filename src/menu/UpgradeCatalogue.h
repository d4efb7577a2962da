#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "menu/UpgradeData.h"

namespace vantry {

// Reads the upgrade catalogue from JSON:
//   { "upgrades": [ { "name": "lifeUpgradeName", "description": "lifeUpgradeDescription",
//                     "sprite": { "texture": "ui/upgrades", "rect": [0, 0, 128, 128] },
//                     "maxUpgradeLevel": 5, "startPrice": 100 }, ... ] }
// "rect" (texture pixels: x, y, width, height) defaults to [0, 0, 128, 128]; an optional
// "currentUpgradeLevel" (0 to maxUpgradeLevel) sets the level before any save is loaded.
// Names must be unique and include the five the hero's statistics read (kStatUpgradeNames).
// A bad file is rejected as a whole, with an error that names the upgrade and the field.
struct UpgradeCatalogueResult {
    UpgradeData* catalogue = nullptr;  // owned by the asset store; null when rejected
    std::string error;
};

class UpgradeCatalogue {
public:
    static constexpr std::array<std::string_view, 5> kStatUpgradeNames = {
        "greenBottleUpgrName", "lifeUpgradeName", "timeUpgrName", "yellowBottleUpgrName",
        "steelSnoutUpgrName"};

    // Parses `json` and creates the catalogue (named `sourceName`) and its sprites in `store`.
    static UpgradeCatalogueResult FromJson(std::string_view json, engine::AssetStore& store,
                                           std::string_view sourceName = "upgrades");
    // Reads an assets/ file (e.g. "upgrades/catalogue.json"); errors are also logged.
    static UpgradeCatalogueResult FromAsset(std::string_view path, engine::AssetStore& store);
};

}  // namespace vantry
