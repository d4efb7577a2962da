#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputSource.h"
#include "engine/input/PointerSink.h"
#include "engine/platform/SdlEventPump.h"

namespace engine {

// The mouse's left button and touch-screen fingers as pointers for the user interface (see
// PointerSink), plus the mouse as an attack: a left press the user interface does not take holds
// "Fire1" until the button comes up. Dragging with the right button turns the camera: the
// movement of each frame is given on "MouseX" and "MouseY" (see InputNames); the middle button
// is "Recenter". Touches feed only the user interface; its on-screen
// joystick and buttons turn them into game input. The mouse moving with its button up is a
// hover (PointerSink::OnHover), ended when it leaves the window or a finger comes down. Mouse
// events SDL makes up from touches, and touches it makes up from the mouse, are skipped so that
// nothing arrives twice.
class SdlPointerInput final : public InputSource {
public:
    // The size of a window in SDL's window coordinates (mouse positions) and in drawable pixels;
    // nullopt when no such window exists (its events are then dropped).
    struct WindowSize {
        Vector2 points{0.0f};
        Vector2 pixels{0.0f};
    };
    using WindowSizeLookup = std::function<std::optional<WindowSize>(std::uint32_t windowId)>;

    // `windowSize` defaults to asking SDL about the window.
    explicit SdlPointerInput(SdlEventPump& pump, WindowSizeLookup windowSize = {});

    // Pixels of mouse movement that make 1 on "MouseX" and "MouseY".
    static constexpr float kLookPixels = 100.0f;

    void Poll(float realDeltaTime) override;

private:
    struct Finger {
        std::int64_t touch;
        std::int64_t finger;
        int pointerId;
        Vector2 position;
    };

    void OnEvent(const SDL_Event& event);
    void OnMouseButton(const SDL_Event& event, bool down);
    void OnMouseMotion(const SDL_Event& event);
    void OnFinger(const SDL_Event& event);
    void ReleaseEverything();
    std::optional<Vector2> MouseToScreen(std::uint32_t windowId, int x, int y) const;
    std::optional<Vector2> TouchToScreen(std::uint32_t windowId, float x, float y) const;
    int FreeFingerId() const;
    // False when no sink exists, for every phase.
    static bool Send(const PointerEvent& event);
    static void Hover(const std::optional<Vector2>& screen);

    WindowSizeLookup windowSize_;
    bool mouseDown_ = false;
    bool looking_ = false;     // the right button is held
    Vector2 lookMoved_{0.0f};  // window points since the last Poll, y down
    Vector2 mousePosition_{0.0f};
    std::vector<Finger> fingers_;
    SdlEventPump::Listener listener_;
};

}  // namespace engine
