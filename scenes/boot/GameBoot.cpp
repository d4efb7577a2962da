/*
 * Gathers the run's data and hangs it on one object: three catalogues and the money asset go from
 * the engine's asset store into a RunData, and from there into the fields of a GameData that has
 * its save component beside it. BootGame is the way in; once a GameData is registered, a further
 * call returns it and reads nothing.
 */
#include "scenes/boot/GameBoot.h"

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/levels/LevelCatalogue.h"
#include "game/levels/LevelData.h"
#include "menu/UpgradeCatalogue.h"
#include "menu/customization/CustomizationCatalogue.h"

namespace vantry::scenes {

using Quillmarsh::Menu::Customization::CustomizationCatalogue;
using Quillmarsh::Menu::Customization::CustomizationData;

bool RunData::Complete() const {
    return upgrades && customization && money && levels;
}

RunData LoadRunData() {
    engine::AssetStore& store = engine::Engine::Current().Assets();
    RunData data;

    data.levels = store.Find<LevelData>(kMissionCatalogueAsset);
    // A null result doesn't end the function: the remaining catalogues are still read, so one
    // start reports the rejected ones together.
    if (!data.levels)
        data.levels = LevelCatalogue::FromAsset(kMissionCatalogueAsset, store).catalogue;

    data.upgrades = store.Find<UpgradeData>(kUpgradeCatalogueAsset);
    if (!data.upgrades) {
        data.upgrades = UpgradeCatalogue::FromAsset(kUpgradeCatalogueAsset, store).catalogue;
    }

    data.customization = store.Find<CustomizationData>(kCustomizationCatalogueAsset);
    if (!data.customization) {
        data.customization =
            CustomizationCatalogue::FromAsset(kCustomizationCatalogueAsset, store).catalogue;
    }

    data.money = store.Find<MoneyData>(kMoneyAssetName);
    // Money has no catalogue file that could be rejected; it is created on the spot.
    if (!data.money) data.money = &store.Create<MoneyData>(std::string(kMoneyAssetName));
    return data;
}

engine::Ref<GameData> CreateGameData(engine::Scene& scene, const RunData& data) {
    if (engine::Ref<GameData> existing = GameData::Instance()) return existing;
    // Holds back waking until the fields below are set, so the save file isn't loaded into a
    // GameData without its assets.
    engine::BuildScope build;
    engine::SceneObject& object = scene.CreateObject("GameData");
    auto& gameData = object.AddComponent<GameData>();
    gameData.upgradeData = data.upgrades;
    gameData.customiztionData = data.customization;
    gameData.moneyData = data.money;
    gameData.levelData = data.levels;
    gameData.saveData = &object.AddComponent<SaveData>();
    return &gameData;
}

engine::Ref<GameData> BootGame(engine::Scene& scene) {
    if (engine::Ref<GameData> existing = GameData::Instance()) return existing;
    const RunData data = LoadRunData();
    if (!data.Complete()) {
        engine::Log::Error("the game's data could not be loaded; see the lines above");
        return nullptr;
    }
    return CreateGameData(scene, data);
}

}  // namespace vantry::scenes
