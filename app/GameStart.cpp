#include "GameStart.h"

#include <cstdio>
#include <random>
#include <string>

#include "MissionSelection.h"
#include "engine/core/Engine.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "scenes/SceneCatalog.h"

namespace vantry {

void ApplyPlatformOptions(const LaunchOptions& options) {
    if (!options.assetsDir.empty()) engine::AssetFiles::SetOverrideFolder(options.assetsDir);
    if (!options.dataDir.empty()) engine::Paths::SetDataDirOverride(options.dataDir);
    engine::BuildInfo::SetDevelopmentBuild(options.development);
    // Without --seed every run plays differently; with it a run repeats exactly.
    engine::Random::Seed(options.seed ? *options.seed : std::random_device{}());
    if (!options.language.empty()) engine::Localization::SetLanguage(options.language);
}

int OpenFirstScene(engine::Engine& engine, const LaunchOptions& options) {
    std::string scene = options.scene.empty() ? scenes::StartSceneName() : options.scene;
    if (options.mission) {
        const MissionSelection selected = SelectMission(*options.mission);
        if (!selected.error.empty()) {
            std::fprintf(stderr, "vantry: %s\n", selected.error.c_str());
            return 2;
        }
        scene = selected.sceneName;
    }
    return engine.Scenes().LoadSceneNow(scene) ? 0 : 1;
}

}  // namespace vantry
