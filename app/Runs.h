#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
class SdlEventPump;
class Window;
}  // namespace engine

namespace vantry {

using StartTime = std::chrono::steady_clock::time_point;

// Each run steps the engine until it ends and returns the process exit status. Every run ends
// early when something asks the engine to quit.

// No window, no devices: `frames` frames of a fixed 1/60 s, exactly repeatable with a seed.
int RunHeadless(engine::Engine& engine, int frames);

// Renders `frames` frames of a fixed 1/60 s into the window (offscreen when there is no
// display), then writes the screen to `file` as a PNG. 0 when the file was written.
int RunScreenshot(engine::Engine& engine, const std::string& file, int frames, StartTime start);

// Plays in the window with the measured real frame time (see FrameClock) until the window is
// closed, the engine is asked to quit (Esc in the look-around scene), or `frames` frames ran.
// F12 saves a screenshot into ScreenshotFolder(). Logs the time from `start` to the first
// frame on screen, and at the end the frame count, mean and worst frame time and the last
// frame's draw calls.
int RunWindowed(engine::Engine& engine, engine::Window& window, engine::SdlEventPump& pump,
                std::optional<int> frames, StartTime start);

#ifdef __EMSCRIPTEN__
// The web build's run: hands the engine to the browser, which calls for a frame each time it
// paints (requestAnimationFrame), and returns at once; the page goes on running the game. The
// page hears from the game through hooks on its Module object: vantryReady() after the first
// frame on screen. It speaks to the game through the exported C functions of BrowserRun.cpp.
int RunInBrowser(std::unique_ptr<engine::Engine> engine, std::shared_ptr<engine::Window> window,
                 engine::SdlEventPump& pump, StartTime start);
#endif

}  // namespace vantry
