#include "engine/input/SdlKeyboardInput.h"

#include <SDL.h>

#include <string_view>

#include "engine/input/Input.h"

namespace engine {
namespace {

struct KeyButton {
    SDL_Scancode key;
    std::string_view button;
};
constexpr KeyButton kButtons[] = {
    {SDL_SCANCODE_SPACE, InputNames::Jump},
    {SDL_SCANCODE_J, InputNames::Fire1},
    {SDL_SCANCODE_F, InputNames::Flying},
    {SDL_SCANCODE_ESCAPE, InputNames::Cancel},
    // Space both jumps and presses: no screen that takes presses lets the hero jump.
    {SDL_SCANCODE_SPACE, InputNames::Submit},
    {SDL_SCANCODE_RETURN, InputNames::Submit},
    {SDL_SCANCODE_KP_ENTER, InputNames::Submit},
};

}  // namespace

SdlKeyboardInput::SdlKeyboardInput(SdlEventPump& pump)
    : listener_(pump.AddListener([this](const SDL_Event& e) { OnEvent(e); })) {}

void SdlKeyboardInput::OnEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat == 0) OnKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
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
    for (const KeyButton& k : kButtons) {
        if (k.key != scancode) continue;
        if (down) {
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
}

}  // namespace engine
