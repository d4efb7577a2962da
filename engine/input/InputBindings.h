#pragma once

#include <span>
#include <string_view>

#include "engine/input/InputDevice.h"

namespace engine {

// Which keys and pad buttons feed which virtual buttons, and the short names hints show for
// them. The keyboard and game-controller sources read these tables, so a hint never names a key
// that does nothing. Several entries may feed one virtual button, and one key may feed several
// (a pad's A is both "Jump" and "Submit"); the first entry for a button gives its label.
struct KeyBinding {
    int scancode;  // SDL_Scancode
    std::string_view button;
    std::string_view label;
};
struct PadBinding {
    int padButton;  // SDL_GameControllerButton
    std::string_view button;
    std::string_view label;
};

std::span<const KeyBinding> KeyBindings();
std::span<const PadBinding> PadBindings();

// The label of what feeds `button` on `device` ("J", "Space", "Esc", "X", "Start"); empty for
// touch (its buttons are on screen) and for a button with no key on that device.
std::string_view BindingLabel(InputDevice device, std::string_view button);

}  // namespace engine
