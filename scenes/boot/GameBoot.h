#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {
class Scene;
}

namespace vantry {

namespace Quillmarsh::Menu::Customization {
class CustomizationData;
}
class GameData;
class LevelData;
class MoneyData;
class UpgradeData;

}  // namespace vantry

namespace vantry::scenes {

// The catalogue files of assets/ the run's data assets are read from.
inline constexpr std::string_view kMissionCatalogueAsset = "missions/catalogue.json";
inline constexpr std::string_view kUpgradeCatalogueAsset = "upgrades/catalogue.json";
inline constexpr std::string_view kCustomizationCatalogueAsset = "customization/catalogue.json";
inline constexpr std::string_view kMoneyAssetName = "money";

// The run's data assets, which game code reaches through GameData.
struct RunData {
    engine::Ref<UpgradeData> upgrades;
    engine::Ref<Quillmarsh::Menu::Customization::CustomizationData> customization;
    engine::Ref<MoneyData> money;
    engine::Ref<LevelData> levels;

    // Every asset is there.
    bool Complete() const;
};

// Reads the run's data assets from assets/ into the current engine's asset store, once per
// engine: a later call returns those already there. A rejected catalogue is logged with its
// file, entry and field and leaves its reference null.
RunData LoadRunData();

// Makes the surviving "GameData" object: GameData holding `data`, then a SaveData beside it, so
// GameData has registered when SaveData loads the save file (at once, or when the enclosing
// build ends). SaveData lives as long as GameData, so the file is loaded once per run and
// saved when the application quits. When a GameData exists already, nothing is made and that
// one is returned. `data` must be complete.
engine::Ref<GameData> CreateGameData(engine::Scene& scene, const RunData& data);

// What every scene builder calls first: LoadRunData, then CreateGameData in `scene`. Null (and
// logged) when a catalogue was rejected; the game cannot run without its data.
engine::Ref<GameData> BootGame(engine::Scene& scene);

}  // namespace vantry::scenes
