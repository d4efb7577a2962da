#pragma once

#include <memory>
#include <string>

#include "engine/platform/SdlEventPump.h"

struct SDL_Window;

namespace engine {

enum class WindowMode { Windowed, Fullscreen };
// Which OpenGL flavour to ask for. Auto tries desktop OpenGL 3.3 core, then OpenGL ES 3.0.
enum class GraphicsApi { Auto, DesktopGL, GLES };

struct WindowOptions {
    std::string title = "Vantry";
    int width = 1280;  // windowed size, pixels
    int height = 720;
    WindowMode mode = WindowMode::Windowed;
    bool vsync = true;
    bool resizable = true;
    GraphicsApi api = GraphicsApi::Auto;
};

// The game's SDL window with its OpenGL context (made current on creation). With no display it
// runs on SDL's offscreen EGL driver (SDL_VIDEODRIVER=offscreen, also chosen when DISPLAY is
// unset); under Xvfb it is a normal X window. One window at a time; main thread only.
//
// The window reads no events itself: SdlEventPump is the one reader of SDL's queue, and the
// window hears its close and resize events once Listen() gave it the pump. It never calls
// SDL_Quit; it only ends the video subsystem it started (SDL counts the users).
class Window {
public:
    // Null (logged, with SDL's reason) when no window or context could be made.
    static std::unique_ptr<Window> Create(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The size the renderer draws, pixels (differs from the window size on high-DPI screens).
    int DrawableWidth() const;
    int DrawableHeight() const;
    bool IsGles() const { return gles_; }
    // "OpenGL 4.5 (Core Profile) Mesa 22.3.6" or similar.
    const std::string& GlVersion() const { return glVersion_; }
    const std::string& VideoDriver() const { return videoDriver_; }

    // Fullscreen uses the desktop's resolution; windowed returns to the windowed size.
    void SetMode(WindowMode mode);
    WindowMode Mode() const { return mode_; }
    // The windowed size; applies at once when windowed.
    void SetSize(int width, int height);
    // False when the driver refuses (the setting stays as it was).
    bool SetVSync(bool on);
    void SetTitle(const std::string& title);

    void SwapBuffers();

    // From the next pumped event on, the window answers its events: a close request (the
    // close button, or SDL_QUIT) and size changes. A second call moves it to the new pump.
    void Listen(SdlEventPump& pump);
    bool CloseRequested() const { return closeRequested_; }
    void ClearCloseRequest() { closeRequested_ = false; }

    SDL_Window* Handle() const { return window_; }

private:
    Window() = default;
    void OnEvent(const SDL_Event& event);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool gles_ = false;
    bool closeRequested_ = false;
    WindowMode mode_ = WindowMode::Windowed;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
    std::string glVersion_;
    std::string videoDriver_;
    SdlEventPump::Listener listener_;
};

}  // namespace engine
