#pragma once

#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "game/levels/LevelData.h"

namespace vantry {

// Reads the mission catalogue from JSON:
//   { "missions": [ { "kind": "LevelKill", "name": "kill-1", "sceneName": "city",
//                     "description": ["mission_kill_1"], "reward": 100, "xpReward": 10,
//                     "needKills": 5 }, ... ] }
// Every kind has its own goal fields (the names of its editor values). A bad file is rejected
// as a whole, with an error that names the mission and the field, so it fails at load and not
// later in play.
struct LevelCatalogueResult {
    LevelData* catalogue = nullptr;  // owned by the asset store; null when rejected
    std::string error;
};

class LevelCatalogue {
public:
    // Parses `json` and creates the catalogue and its missions in `store`.
    static LevelCatalogueResult FromJson(std::string_view json, engine::AssetStore& store,
                                         std::string_view sourceName = "catalogue");
    // Reads an assets/ file (e.g. "missions/catalogue.json"); errors are also logged.
    static LevelCatalogueResult FromAsset(std::string_view path, engine::AssetStore& store);
};

}  // namespace vantry
