#include "GameLoop.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <vector>

#include "GameStart.h"
#include "GameWindow.h"
#include "Runs.h"
#include "Services.h"
#include "bot/AutoplayRun.h"
#include "engine/core/Engine.h"
#include "engine/core/WorkAhead.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/FontFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/ui/draw/UiFonts.h"
#include "scenes/SceneCatalog.h"
#include "scenes/boot/GameBoot.h"
#include "scenes/ui/Pictures.h"

namespace vantry {
namespace {

enum class RunKind { Headless, Screenshot, Windowed };

RunKind KindOf(const LaunchOptions& options) {
    // A screenshot needs real pixels, so it draws offscreen even when --headless is given.
    if (!options.screenshot.empty()) return RunKind::Screenshot;
    return options.headless ? RunKind::Headless : RunKind::Windowed;
}

}  // namespace

int RunGame(const LaunchOptions& options) {
    const StartTime start = StartTime::clock::now();
    const std::uint32_t seed = ApplyPlatformOptions(options);
    const RunKind kind = KindOf(options);
    engine::Log::Info("Vantry {}, {} build", engine::BuildInfo::Version(),
                      engine::BuildInfo::VariantName(engine::BuildInfo::BuildVariant()));

    // Only a played run reads the devices; headless and screenshot runs are repeatable. On the
    // heap: a browser's run outlives this function.
    auto owned = std::make_unique<engine::Engine>();
    engine::Engine& engine = *owned;
    engine::SdlEventPump* pump = AddServices(
        engine, {.devices = kind == RunKind::Windowed ? DeviceUse::All : DeviceUse::None,
                 .drawn = kind != RunKind::Headless,
                 .flakyAdverts = true,
                 .advertSeed = seed});
    // What the first frame needs and the window does not (the interface's font baked, its
    // pictures painted) is made on threads of their own while the window opens.
    std::vector<engine::WorkAhead> ahead;
    if (kind != RunKind::Headless) {
        ahead.push_back(engine::UiFonts::BakeAhead(engine::FontFiles::kDefaultFace));
        ahead.push_back(scenes::ui::PaintPicturesAhead());
    }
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
    if (const int status = OpenFirstScene(engine, options); status != 0) return status;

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
