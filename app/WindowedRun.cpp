/*
 * Runs the game in a window, stepping the engine with measured frame times until a quit, a close
 * or the frame limit. Each pass steps the engine, saves a screenshot if one was asked for, then
 * measures the time that the next step will use. The same measurements feed the summary logged at
 * the end.
 */
#include <SDL.h>

#include <algorithm>

#include "FrameClock.h"
#include "Runs.h"
#include "ScreenshotFiles.h"
#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"

namespace vantry {
namespace {

double MillisecondsSince(StartTime start) {
    return std::chrono::duration<double, std::milli>(StartTime::clock::now() - start).count();
}

// What the end-of-run log line reports.
struct RunFigures {
    int frames = 0;
    double totalSeconds = 0.0;
    float worstSeconds = 0.0f;

    // Takes seconds; the log line converts to milliseconds. Thirty frames totalling 0.5 s are
    // reported as 16.67 ms on average.
    void Add(float seconds) {
        ++frames;
        totalSeconds += seconds;
        worstSeconds = std::max(worstSeconds, seconds);
    }
};

void SaveScreenshot(engine::RenderSystem& render) {
    const ScreenshotPath target = NextScreenshotPath(ScreenshotFolder(), engine::Clock::Now());
    // If the folder could not be made, the renderer is not asked to save.
    if (target.ok && render.SaveScreenshot(target.path))
        engine::Log::Info("screenshot saved to '{}'", target.path);
}

}  // namespace

int RunWindowed(engine::Engine& engine, engine::Window& window, engine::SdlEventPump& pump,
                std::optional<int> frames, StartTime start) {
    auto* render = engine.GetSystem<engine::RenderSystem>();
    bool screenshotAsked = false;
    // The callback only sets a flag, and the loop saves the picture once Step has returned. It
    // captures a local by reference, so the listener must not outlive this function.
    engine::SdlEventPump::Listener f12 = pump.AddListener([&](const SDL_Event& e) {
        // Key repeats are skipped, so holding F12 asks for one picture.
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F12)
            screenshotAsked = true;
    });

    FrameClock clock;
    RunFigures figures;
    // The first frame steps no time: loading the scene is not play.
    float frameTime = 0.0f;
    while (!engine.QuitRequested() && !window.CloseRequested() && !pump.QuitRequested()) {
        // Checked before stepping, so a limit of 0 runs no frame.
        if (frames && figures.frames >= *frames) break;
        engine.Step(frameTime);
        // The count is still 0 here because Add runs at the end of the pass.
        if (figures.frames == 0)
            engine::Log::Info("first frame on screen {:.0f} ms after start",
                              MillisecondsSince(start));
        if (screenshotAsked && render) {
            screenshotAsked = false;
            SaveScreenshot(*render);
        }
        // With a limit of 3, the steps receive 0, t1 and t2, while the figures hold t1, t2 and t3.
        frameTime = clock.Tick();
        figures.Add(frameTime);
    }

    // A run without a renderer reports 0 draw calls.
    const int drawCalls = render ? render->LastFrameStats().drawCalls : 0;
    engine::Log::Info(
        "played {} frames, {:.2f} ms a frame on average, worst {:.2f} ms, {} draw "
        "calls in the last frame",
        figures.frames, figures.frames ? 1000.0 * figures.totalSeconds / figures.frames : 0.0,
        1000.0f * figures.worstSeconds, drawCalls);
    return 0;
}

}  // namespace vantry
