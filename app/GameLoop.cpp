#include "GameLoop.h"

#include <cstdio>
#include <iostream>
#include <random>

#include "GameWindow.h"
#include "MissionSelection.h"
#include "Runs.h"
#include "Services.h"
#include "bot/AutoplayRun.h"
#include "engine/core/Engine.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/platform/Window.h"
#include "scenes/SceneCatalog.h"
#include "scenes/boot/GameBoot.h"

namespace vantry {
namespace {

void ApplyPlatformOptions(const LaunchOptions& options) {
    if (!options.assetsDir.empty()) engine::AssetFiles::SetOverrideFolder(options.assetsDir);
    if (!options.dataDir.empty()) engine::Paths::SetDataDirOverride(options.dataDir);
    engine::BuildInfo::SetDevelopmentBuild(options.development);
    // Without --seed every run plays differently; with it a run repeats exactly.
    engine::Random::Seed(options.seed ? *options.seed : std::random_device{}());
    if (!options.language.empty()) engine::Localization::SetLanguage(options.language);
}

enum class RunKind { Headless, Screenshot, Windowed };

RunKind KindOf(const LaunchOptions& options) {
    // A screenshot needs real pixels, so it draws offscreen even when --headless is given.
    if (!options.screenshot.empty()) return RunKind::Screenshot;
    return options.headless ? RunKind::Headless : RunKind::Windowed;
}

}  // namespace

int RunGame(const LaunchOptions& options) {
    const StartTime start = StartTime::clock::now();
    ApplyPlatformOptions(options);
    const RunKind kind = KindOf(options);

    // Only a played run reads the devices; headless and screenshot runs are repeatable.
    engine::Engine engine;
    engine::SdlEventPump* pump =
        AddServices(engine, kind == RunKind::Windowed ? DeviceUse::All : DeviceUse::None);
    std::shared_ptr<engine::Window> window;
    if (kind != RunKind::Headless) {
        window = OpenGameWindow(engine, options, pump);
        if (!window) return 1;
    }

    scenes::RegisterAll(engine);
    // Every scene needs the catalogues; without them the game would open on an empty screen.
    if (!scenes::LoadRunData().Complete()) {
        std::fprintf(stderr, "vantry: the game's data could not be loaded (see the log above)\n");
        return 1;
    }
    if (options.autoplay) {
        const int status = RunAutoplay(engine, AutoplayOptionsFrom(options), std::cout);
        if (!engine.QuitRequested()) engine.Quit();
        return status;
    }
    std::string scene = options.scene.empty() ? scenes::StartSceneName() : options.scene;
    if (options.mission) {
        const MissionSelection selected = SelectMission(*options.mission);
        if (!selected.error.empty()) {
            std::fprintf(stderr, "vantry: %s\n", selected.error.c_str());
            return 2;
        }
        scene = selected.sceneName;
    }
    if (!engine.Scenes().LoadSceneNow(scene)) return 1;

    int status = 0;
    switch (kind) {
        case RunKind::Headless:
            status = RunHeadless(engine, *options.frames);
            break;
        case RunKind::Screenshot:
            status = RunScreenshot(engine, options.screenshot,
                                   options.frames.value_or(kDefaultScreenshotFrames), start);
            break;
        case RunKind::Windowed:
            status = RunWindowed(engine, *window, *pump, options.frames, start);
            break;
    }
    if (!engine.QuitRequested()) engine.Quit();
    return status;
}

}  // namespace vantry
