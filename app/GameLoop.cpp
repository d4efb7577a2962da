#include "GameLoop.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <random>

#include "GameWindow.h"
#include "MissionSelection.h"
#include "Runs.h"
#include "Services.h"
#include "bot/AutoplayRun.h"
#include "engine/ads/OnScreenAdSdk.h"
#include "engine/core/Engine.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/platform/Window.h"
#include "scenes/SceneCatalog.h"

namespace vantry {
namespace {

void ApplyPlatformOptions(const LaunchOptions& options, std::uint32_t seed) {
    if (!options.assetsDir.empty()) engine::AssetFiles::SetOverrideFolder(options.assetsDir);
    if (!options.dataDir.empty()) engine::Paths::SetDataDirOverride(options.dataDir);
    engine::BuildInfo::SetDevelopmentBuild(options.development);
    engine::Random::Seed(seed);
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
    // Without --seed every run plays differently; with it a run repeats exactly.
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    ApplyPlatformOptions(options, seed);
    const RunKind kind = KindOf(options);
    engine::Log::Info("Vantry {}, {} build", engine::BuildInfo::Version(),
                      engine::BuildInfo::VariantName(engine::BuildInfo::BuildVariant()));

    // Only a played run reads the devices; headless and screenshot runs are repeatable. On the
    // heap: a browser's run outlives this function.
    auto owned = std::make_unique<engine::Engine>();
    engine::Engine& engine = *owned;
    engine::SdlEventPump* pump =
        AddServices(engine, kind == RunKind::Windowed ? DeviceUse::All : DeviceUse::None);
    // Adverts fail to load now and then, as a real network's do; the seed picks which.
    engine.AddSystem<engine::OnScreenAdSdk>(engine::GameAdSdkSettings(seed));
    std::shared_ptr<engine::Window> window;
    if (kind != RunKind::Headless) {
        window = OpenGameWindow(engine, options, pump);
        if (!window) return 1;
    }

    scenes::RegisterAll(engine);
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
#ifdef __EMSCRIPTEN__
            // The browser steps the frames from here on; the run goes on after this returns.
            return RunInBrowser(std::move(owned), std::move(window), *pump, start);
#else
            status = RunWindowed(engine, *window, *pump, options.frames, start);
            break;
#endif
    }
    if (!engine.QuitRequested()) engine.Quit();
    return status;
}

}  // namespace vantry
