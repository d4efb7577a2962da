#include "engine/input/SdlKeyboardInput.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"

namespace engine {

SdlKeyboardInput::SdlKeyboardInput(SdlEventPump& pump)
    : listener_(pump.AddListener([this](const SDL_Event& e) { OnEvent(e); })) {}

void SdlKeyboardInput::OnEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat != 0) break;
            if (event.type == SDL_KEYDOWN) UsedDevice(InputDevice::KeyboardMouse);
            OnKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                heldKeys_.clear();
                ReleaseAll();
            }
            break;
        default:
            break;
    }
}

void SdlKeyboardInput::OnKey(int scancode, bool down) {
    if (down) {
        heldKeys_.insert(scancode);
    } else {
        heldKeys_.erase(scancode);
    }
    // A button stays held while any of its keys is (both Enter keys are "Submit").
    for (const KeyBinding& k : KeyBindings()) {
        if (k.scancode != scancode) continue;
        bool held = false;
        for (const KeyBinding& other : KeyBindings())
            held = held || (other.button == k.button && IsHeld(other.scancode));
        if (held) {
            Press(k.button);
        } else {
            Release(k.button);
        }
    }
    UpdateAxes();
}

void SdlKeyboardInput::UpdateAxes() {
    auto either = [&](SDL_Scancode a, SDL_Scancode b) {
        return IsHeld(a) || IsHeld(b) ? 1.0f : 0.0f;
    };
    const float right = either(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT);
    const float left = either(SDL_SCANCODE_A, SDL_SCANCODE_LEFT);
    const float up = either(SDL_SCANCODE_W, SDL_SCANCODE_UP);
    const float down = either(SDL_SCANCODE_S, SDL_SCANCODE_DOWN);
    SetAxis(InputNames::Horizontal, right - left, AxisResponse::Smoothed);
    SetAxis(InputNames::Vertical, up - down, AxisResponse::Smoothed);
    // Q and E turn the camera, for a player without a mouse or a pad.
    const float turn =
        (IsHeld(SDL_SCANCODE_E) ? 1.0f : 0.0f) - (IsHeld(SDL_SCANCODE_Q) ? 1.0f : 0.0f);
    SetAxis(InputNames::LookHorizontal, turn, AxisResponse::Smoothed);
}

}  // namespace engine
