/*
 * Opens a window from the launch options, builds an OpenGL backend on it and hands that backend to
 * the engine's renderer. The renderer receives the backend only after each check has passed, so a
 * null return leaves it as it was.
 */
#include "GameWindow.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/Log.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/gl/UiGlRenderer.h"

namespace vantry {

std::shared_ptr<engine::Window> OpenGameWindow(engine::Engine& engine, const LaunchOptions& options,
                                               engine::SdlEventPump* pump) {
    // Made with the other services (ServiceOptions::drawn), in its place: last.
    engine::RenderSystem& render = engine.RequireSystem<engine::RenderSystem>("renderer");
    engine::WindowOptions request;
    request.title = fmt::format("Vantry {}", engine::BuildInfo::Version());
    request.width = options.width;
    request.height = options.height;
    request.mode =
        options.fullscreen ? engine::WindowMode::Fullscreen : engine::WindowMode::Windowed;
    // Vsync needs both the option and the absence of a screenshot file name.
    request.vsync = options.vsync && options.screenshot.empty();
    // A screenshot keeps the size it was asked for.
    request.resizable = options.screenshot.empty();
    std::shared_ptr<engine::Window> window = engine::Window::Create(request);
    if (!window) return nullptr;
    // Without a pump the window is not registered for events, and the rest of the setup is the
    // same.
    if (pump) window->Listen(*pump);

    auto backend = std::make_unique<engine::gl::GlRenderBackend>(window);
    if (!backend->Valid()) {
        engine::Log::Error("the OpenGL renderer could not start on {}", window->GlVersion());
        return nullptr;
    }
    // The user interface draws over every frame, screenshots included.
    engine::gl::UiGlRenderer::Attach(*backend);
    // The move gives the backend away, so attaching the user interface has to come before it.
    render.SetBackend(std::move(backend));
    return window;
}

}  // namespace vantry
