#pragma once

#include <memory>

#include "CommandLine.h"

namespace engine {
class Engine;
class SdlEventPump;
class Window;
}  // namespace engine

namespace vantry {

// Opens the game's window as the options ask (-w/-f, -s WxH, vsync unless --no-vsync; a
// screenshot run never waits for vsync) and makes the engine's RenderSystem draw into it with
// OpenGL, the user interface over the scene. With `pump` the window hears its close and resize
// events. Null, with the reason in the log, when no window or no working OpenGL context could be
// made. The engine's services must include the renderer (ServiceOptions::drawn).
std::shared_ptr<engine::Window> OpenGameWindow(engine::Engine& engine, const LaunchOptions& options,
                                               engine::SdlEventPump* pump);

}  // namespace vantry
