/*
 * Turns a device kind into its fixed text; a value outside the enum reads as "keyboard".
 */
#include "engine/input/InputDevice.h"

namespace engine {

std::string_view DeviceName(InputDevice device) {
    switch (device) {
        case InputDevice::KeyboardMouse:
            return "keyboard";
        case InputDevice::Gamepad:
            return "gamepad";
        case InputDevice::Touch:
            return "touch";
    }
    return "keyboard";
}

}  // namespace engine
