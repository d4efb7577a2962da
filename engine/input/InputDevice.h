#pragma once

#include <string_view>

namespace engine {

// The kinds of device a player works the game with. Hints name the keys of the kind in use, and
// the on-screen controls show only while it is touch.
enum class InputDevice {
    KeyboardMouse,
    Gamepad,
    Touch,
};

// "keyboard", "gamepad", "touch": for logs and for the suffixes of device-specific texts.
std::string_view DeviceName(InputDevice device);

}  // namespace engine
