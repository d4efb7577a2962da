/*
 * Opens an SDL window with an OpenGL or OpenGL ES context and keeps track of its mode, size and
 * close requests. Create does the setup in a fixed order: video driver, framebuffer attributes,
 * window, context, then vsync. After that, Listen has to connect the window to the event pump, or
 * it learns nothing of resizes and closing. The windowed size is remembered apart from the actual
 * one, so that leaving fullscreen can restore it.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include "engine/platform/Gl.h"

#include "engine/platform/Log.h"

namespace engine {

namespace {

struct ContextRequest {
    bool gles;
    int major;
    int minor;
};

// Returns null when the driver refuses the request. The attributes are global to SDL and stay set,
// so each try sets all three again.
SDL_GLContext TryContext(SDL_Window* window, const ContextRequest& r) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        r.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, r.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, r.minor);
    return SDL_GL_CreateContext(window);
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
#ifndef __EMSCRIPTEN__
    // No display at all: the offscreen driver still gives a GL context through EGL. (A browser
    // has no DISPLAY either, and its canvas is the display.)
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") &&
        !SDL_getenv("SDL_VIDEODRIVER")) {
        // SDL picks its driver when video starts, so the hint has to come before the init below.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("window: SDL video could not start: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->videoDriver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    w->windowedWidth_ = std::max(1, options.width);
    w->windowedHeight_ = std::max(1, options.height);

    // SDL reads the framebuffer attributes when it creates the window; set later, they would not
    // shape its pixel format.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.mode == WindowMode::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->mode_ = options.mode;
    w->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         w->windowedWidth_, w->windowedHeight_, flags);
    if (!w->window_) {
        Log::Error("window: SDL could not open a {}x{} window ({} driver): {}", options.width,
                   options.height, w->videoDriver_, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }

    std::vector<ContextRequest> requests;
#ifdef __EMSCRIPTEN__
    // WebGL 2 is OpenGL ES 3.0 whatever profile is asked for.
    requests.push_back({true, 3, 0});
#else
    // An api value that is neither GLES nor DesktopGL queues both requests, and desktop 3.3 core
    // is tried first. Naming one api leaves only that one, with no fallback to the other.
    if (options.api != GraphicsApi::GLES) requests.push_back({false, 3, 3});
    if (options.api != GraphicsApi::DesktopGL) requests.push_back({true, 3, 0});
#endif
    for (const ContextRequest& r : requests) {
        w->context_ = TryContext(w->window_, r);
        if (w->context_) {
            w->gles_ = r.gles;
            break;
        }
        // One refused request is not a failure yet, hence Info; the Error comes below, when none
        // is left.
        Log::Info("window: no {} {}.{} context: {}", r.gles ? "OpenGL ES" : "OpenGL", r.major,
                  r.minor, SDL_GetError());
    }
    if (!w->context_) {
        Log::Error("window: no OpenGL 3.3 or OpenGL ES 3.0 context on the {} driver",
                   w->videoDriver_);
        // Returning destroys w, and its destructor closes the window.
        return nullptr;
    }
    // glGetString and the swap interval both work on the current context, so this comes before
    // them.
    SDL_GL_MakeCurrent(w->window_, w->context_);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString can return null, which must not reach a string.
    w->glVersion_ = version ? version : "";
    // The result is ignored on purpose: a refused vsync is logged and the window is still usable.
    w->SetVSync(options.vsync);
    Log::Info("window: {}x{} on the {} driver, {} ({})", w->DrawableWidth(), w->DrawableHeight(),
              w->videoDriver_, w->glVersion_, renderer ? renderer : "?");
    return w;
}

// The handler captures this, so it is removed before anything it uses goes. The context is deleted
// while its window still exists.
Window::~Window() {
    listener_.Remove();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Measured in pixels, which can exceed the window's own units on a high-DPI display: a window 800
// wide at scale 2 gives 1600. The floor of 1 keeps a division by the size from hitting zero.
int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return std::max(1, w);
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return std::max(1, h);
}

void Window::SetMode(WindowMode mode) {
    if (mode == mode_) return;
    if (SDL_SetWindowFullscreen(
            window_, mode == WindowMode::Fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("window: could not switch to {}: {}",
                     mode == WindowMode::Fullscreen ? "fullscreen" : "windowed", SDL_GetError());
        // mode_ keeps its old value, so the same request can be tried again instead of being
        // skipped as a repeat.
        return;
    }
    mode_ = mode;
    // SetSize may have changed the remembered size during fullscreen; this is where it takes
    // effect.
    if (mode == WindowMode::Windowed) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
}

void Window::SetSize(int width, int height) {
    windowedWidth_ = std::max(1, width);
    windowedHeight_ = std::max(1, height);
    if (mode_ == WindowMode::Windowed) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
}

bool Window::SetVSync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
        Log::Info("window: vsync {} refused: {}", on ? "on" : "off", SDL_GetError());
        return false;
    }
    return true;
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

void Window::Listen(SdlEventPump& pump) {
    // Assigning drops an earlier subscription, so calling Listen twice does not handle events
    // twice.
    listener_ = pump.AddListener([this](const SDL_Event& e) { OnEvent(e); });
}

void Window::OnEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) closeRequested_ = true;
    // The pump delivers the events of every SDL window, so those of others are ignored by id.
    if (e.type != SDL_WINDOWEVENT || e.window.windowID != SDL_GetWindowID(window_)) return;
    if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
    // Sizes reported in fullscreen must not replace the remembered one: a 1280x720 window that
    // fills a 1920x1080 screen still goes back to 1280x720.
    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && mode_ == WindowMode::Windowed) {
        windowedWidth_ = e.window.data1;
        windowedHeight_ = e.window.data2;
    }
}

}  // namespace engine
