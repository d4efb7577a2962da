/*
 * Turns launch options into engine state and then loads the scene a run begins with.
 * ApplyPlatformOptions writes settings through static engine calls and hands back the seed it
 * used. OpenFirstScene applies the stored settings itself before it picks and loads a scene, so
 * its caller need not do so first.
 */
#include "GameStart.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "MissionSelection.h"
#include "engine/core/Engine.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "scenes/SceneCatalog.h"
#include "utils/ControlsSettings.h"
#include "utils/GraphicSettingsController.h"
#include "utils/SoundSettings.h"
#include "utils/TextSizeSettings.h"

namespace vantry {

std::uint32_t ApplyPlatformOptions(const LaunchOptions& options) {
    // An empty string means the option was not given, so no override is set.
    if (!options.assetsDir.empty()) engine::AssetFiles::SetOverrideFolder(options.assetsDir);
    if (!options.dataDir.empty()) engine::Paths::SetDataDirOverride(options.dataDir);
    engine::BuildInfo::SetDevelopmentBuild(options.development);
    // Testers see another store's build of the same program (the web portal's menu, say).
    if (const char* name = std::getenv("VANTRY_STORE_VARIANT"); name && *name) {
        if (auto variant = engine::BuildInfo::ParseVariant(name)) {
            engine::BuildInfo::SetBuildVariant(*variant);
        } else {
            engine::Log::Warning(
                "VANTRY_STORE_VARIANT '{}' is none of Phone, AmazonStore, "
                "WebPortal; the build's own variant stays",
                name);
        }
    }
    // Without --seed every run plays differently; with it a run repeats exactly.
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    // The choice above tests whether a seed is present, not its value, so a given seed of 0 still
    // repeats exactly.
    engine::Random::Seed(seed);
    if (!options.language.empty()) engine::Localization::SetLanguage(options.language);
    return seed;
}

void ApplyStoredSettings() {
    SoundSettings::ApplyStored();
    GraphicSettingsController::ApplyStored();
    ControlsSettings::ApplyStored();
    TextSizeSettings::ApplyStored();
}

int OpenFirstScene(engine::Engine& engine, const LaunchOptions& options) {
    ApplyStoredSettings();
    std::string scene = options.scene.empty() ? scenes::StartSceneName() : options.scene;
    // A mission wins over --scene when both are given. A bad index returns 2 before any scene is
    // loaded.
    if (options.mission) {
        const MissionSelection selected = SelectMission(*options.mission);
        if (!selected.error.empty()) {
            std::fprintf(stderr, "vantry: %s\n", selected.error.c_str());
            return 2;
        }
        scene = selected.sceneName;
    }
    // A failed load becomes status 1, which callers can tell from the 2 of a bad mission.
    return engine.Scenes().LoadSceneNow(scene) ? 0 : 1;
}

}  // namespace vantry
