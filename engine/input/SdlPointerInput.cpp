/*
 * Turns mouse and touch events into pointer steps for the engine's PointerSink, and into the
 * Fire1, Recenter and mouse-look inputs. Positions are converted to the sink's pixels through
 * windowSize_. mouseDown_ and fingers_ remember which pointers are down and where they were last,
 * so that an Up can be sent even when its own position is unknown. Look movement is gathered in
 * lookMoved_ as events arrive and handed over once per Poll.
 */
#include "engine/input/SdlPointerInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

std::optional<SdlPointerInput::WindowSize> AskSdl(std::uint32_t windowId) {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    // Some touch drivers name no window: the one with focus is under the finger.
    if (!window) window = SDL_GetKeyboardFocus();
    if (!window) return std::nullopt;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    // MouseToScreen divides by this size, so an empty one counts as no window.
    if (w <= 0 || h <= 0) return std::nullopt;
    return SdlPointerInput::WindowSize{Vector2(w, h), Vector2(pw, ph)};
}

}  // namespace

SdlPointerInput::SdlPointerInput(SdlEventPump& pump, WindowSizeLookup windowSize)
    : windowSize_(windowSize ? std::move(windowSize) : WindowSizeLookup(AskSdl)),
      listener_(pump.AddListener([this](const SDL_Event& e) { OnEvent(e); })) {}

void SdlPointerInput::OnEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also report a touch as a made-up mouse. The finger events already carry that
            // touch, so taking both would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_LEFT) {
                OnMouseButton(event, down);
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                // Movement turns the view only while the right button is down.
                looking_ = down;
                if (down) UsedDevice(InputDevice::KeyboardMouse);
            } else if (event.button.button == SDL_BUTTON_MIDDLE) {
                if (down) {
                    Press(InputNames::Recenter);
                } else {
                    Release(InputNames::Recenter);
                }
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            if (looking_) {
                // Several motions can arrive between two polls, so they add up.
                lookMoved_ += Vector2(static_cast<float>(event.motion.xrel),
                                      static_cast<float>(event.motion.yrel));
            }
            OnMouseMotion(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // The reverse case: touches SDL makes up from the mouse are left out.
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) OnFinger(event);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) Hover(std::nullopt);
            break;
        default:
            break;
    }
}

// Hands over the movement since the last Poll, where kLookPixels pixels make 1, and starts again
// from 0 so that a still mouse reads 0. The y is negated because SDL's grows downwards.
void SdlPointerInput::Poll(float) {
    SetAxis(InputNames::MouseX, lookMoved_.x / kLookPixels);
    SetAxis(InputNames::MouseY, -lookMoved_.y / kLookPixels);
    lookMoved_ = Vector2(0.0f);
}

// The sink is asked first, and a press becomes Fire1 only when the sink does not take it.
void SdlPointerInput::OnMouseButton(const SDL_Event& event, bool down) {
    const std::optional<Vector2> at =
        MouseToScreen(event.button.windowID, event.button.x, event.button.y);
    if (down) {
        // A second Down without an Up between them is dropped, so the sink sees them in pairs.
        if (mouseDown_) return;
        bool taken = false;
        // Without a known window no pointer starts, but the click still counts as Fire1.
        if (at) {
            mouseDown_ = true;
            mousePosition_ = *at;
            taken = Send({0, *at, PointerPhase::Down});
        }
        if (!taken) Press(InputNames::Fire1);
        return;
    }
    // Comes before the mouseDown_ check, because a press without a known window holds Fire1
    // without setting mouseDown_.
    Release(InputNames::Fire1);
    if (!mouseDown_) return;
    mouseDown_ = false;
    if (at) mousePosition_ = *at;
    Send({0, mousePosition_, PointerPhase::Up});
}

void SdlPointerInput::OnMouseMotion(const SDL_Event& event) {
    const std::optional<Vector2> at =
        MouseToScreen(event.motion.windowID, event.motion.x, event.motion.y);
    if (!mouseDown_) {
        Hover(at);
        return;
    }
    // A drag whose place is unknown keeps its last position, which the Up may need.
    if (!at) return;
    mousePosition_ = *at;
    Send({0, *at, PointerPhase::Move});
}

void SdlPointerInput::OnFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    // Both ids are compared, since a finger's id need not be unique across touch devices.
    auto finger = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& known) {
        return known.touch == f.touchId && known.finger == f.fingerId;
    });
    const std::optional<Vector2> at = TouchToScreen(f.windowID, f.x, f.y);
    if (event.type == SDL_FINGERDOWN) {
        // A finger we already hold lost its up somewhere; end it before the new press.
        if (finger != fingers_.end()) {
            Send({finger->pointerId, finger->position, PointerPhase::Up});
            fingers_.erase(finger);
        }
        if (!at) return;
        Hover(std::nullopt);
        // The id is picked before the finger joins the list, and after any stale entry was
        // removed, so that entry's id may be taken again.
        const Finger added{f.touchId, f.fingerId, FreeFingerId(), *at};
        fingers_.push_back(added);
        Send({added.pointerId, added.position, PointerPhase::Down});
        return;
    }
    // Fingers that came down before we listened, or off any window, are not ours.
    if (finger == fingers_.end()) return;
    if (at) finger->position = *at;
    if (event.type == SDL_FINGERMOTION) {
        Send({finger->pointerId, finger->position, PointerPhase::Move});
        return;
    }
    // Copied first, because the erase makes `finger` invalid.
    const PointerEvent up{finger->pointerId, finger->position, PointerPhase::Up};
    fingers_.erase(finger);
    Send(up);
}

// Ends every pointer at its last position and drops look movement not yet polled, so the next Poll
// reads 0.
void SdlPointerInput::ReleaseEverything() {
    looking_ = false;
    lookMoved_ = Vector2(0.0f);
    if (mouseDown_) {
        mouseDown_ = false;
        Send({0, mousePosition_, PointerPhase::Up});
    }
    // Walks a list of its own, so fingers_ is already empty while the Ups go out. The clear is
    // needed because a moved-from vector has no promised content.
    const std::vector<Finger> fingers = std::move(fingers_);
    fingers_.clear();
    for (const Finger& f : fingers)
        Send({f.pointerId, f.position, PointerPhase::Up});
    ReleaseAll();
}

std::optional<Vector2> SdlPointerInput::MouseToScreen(std::uint32_t windowId, int x, int y) const {
    const std::optional<WindowSize> size = windowSize_(windowId);
    if (!size) return std::nullopt;
    const Vector2 scale = size->pixels / size->points;  // above 1 on high-density screens
    // With 800x600 points on 1600x1200 pixels the scale is 2, so a mouse at (100, 50) lands at
    // (200, 1200 - 100) = (200, 1100).
    return Vector2(static_cast<float>(x) * scale.x,
                   size->pixels.y - static_cast<float>(y) * scale.y);
}

std::optional<Vector2> SdlPointerInput::TouchToScreen(std::uint32_t windowId, float x,
                                                      float y) const {
    const std::optional<WindowSize> size = windowSize_(windowId);
    if (!size) return std::nullopt;
    // Touches come as fractions of the window with y down: (0.25, 0.25) on 1600x1200 pixels gives
    // (400, 900).
    return Vector2(x * size->pixels.x, (1.0f - y) * size->pixels.y);
}

int SdlPointerInput::FreeFingerId() const {
    // With 1 and 3 in use this returns 2. The list is finite, so a free id is always found.
    for (int id = 1;; ++id) {
        const bool used = std::any_of(fingers_.begin(), fingers_.end(),
                                      [&](const Finger& f) { return f.pointerId == id; });
        if (!used) return id;
    }
}

void SdlPointerInput::Hover(const std::optional<Vector2>& screen) {
    if (!Engine::Exists()) return;
    if (PointerSink* sink = Engine::Current().GetSystem<PointerSink>()) sink->OnHover(screen);
}

bool SdlPointerInput::Send(const PointerEvent& event) {
    // The false reads as not taken, so a mouse press without an engine or a sink goes on to Fire1.
    if (!Engine::Exists()) return false;
    PointerSink* sink = Engine::Current().GetSystem<PointerSink>();
    return sink && sink->OnPointer(event);
}

}  // namespace engine
