#include "engine/input/InputBindings.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace engine {
namespace {

constexpr KeyBinding kKeys[] = {
    {SDL_SCANCODE_SPACE, InputNames::Jump, "Space"},
    {SDL_SCANCODE_J, InputNames::Fire1, "J"},
    {SDL_SCANCODE_F, InputNames::Flying, "F"},
    {SDL_SCANCODE_ESCAPE, InputNames::Cancel, "Esc"},
    {SDL_SCANCODE_RETURN, InputNames::Submit, "Enter"},
    {SDL_SCANCODE_KP_ENTER, InputNames::Submit, "Enter"},
    // As a pad's A: Space confirms on screens, which never let the hero jump.
    {SDL_SCANCODE_SPACE, InputNames::Submit, "Space"},
    {SDL_SCANCODE_M, InputNames::Map, "M"},
    {SDL_SCANCODE_T, InputNames::Speed, "T"},
    {SDL_SCANCODE_C, InputNames::Recenter, "C"},
    {SDL_SCANCODE_UP, InputNames::NavigateUp, "Up"},
    {SDL_SCANCODE_W, InputNames::NavigateUp, "W"},
    {SDL_SCANCODE_DOWN, InputNames::NavigateDown, "Down"},
    {SDL_SCANCODE_S, InputNames::NavigateDown, "S"},
    {SDL_SCANCODE_LEFT, InputNames::NavigateLeft, "Left"},
    {SDL_SCANCODE_A, InputNames::NavigateLeft, "A"},
    {SDL_SCANCODE_RIGHT, InputNames::NavigateRight, "Right"},
    {SDL_SCANCODE_D, InputNames::NavigateRight, "D"},
};

// The right trigger also flies; the game-controller source reads it as an axis.
constexpr PadBinding kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, InputNames::Jump, "A"},
    {SDL_CONTROLLER_BUTTON_A, InputNames::Submit, "A"},
    {SDL_CONTROLLER_BUTTON_X, InputNames::Fire1, "X"},
    {SDL_CONTROLLER_BUTTON_B, InputNames::Cancel, "B"},
    {SDL_CONTROLLER_BUTTON_Y, InputNames::Flying, "Y"},
    {SDL_CONTROLLER_BUTTON_START, InputNames::Pause, "Start"},
    {SDL_CONTROLLER_BUTTON_BACK, InputNames::Map, "Back"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, InputNames::Speed, "RB"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, InputNames::Recenter, "R3"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, InputNames::NavigateUp, "D-pad up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, InputNames::NavigateDown, "D-pad down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, InputNames::NavigateLeft, "D-pad left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, InputNames::NavigateRight, "D-pad right"},
};

}  // namespace

std::span<const KeyBinding> KeyBindings() {
    return kKeys;
}

std::span<const PadBinding> PadBindings() {
    return kPadButtons;
}

std::string_view BindingLabel(InputDevice device, std::string_view button) {
    switch (device) {
        case InputDevice::KeyboardMouse:
            for (const KeyBinding& k : kKeys) {
                if (k.button == button) return k.label;
            }
            break;
        case InputDevice::Gamepad:
            for (const PadBinding& p : kPadButtons) {
                if (p.button == button) return p.label;
            }
            break;
        case InputDevice::Touch:
            break;
    }
    return {};
}

}  // namespace engine
