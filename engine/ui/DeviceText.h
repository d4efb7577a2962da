#pragma once

#include <string>
#include <string_view>

#include "engine/input/InputDevice.h"

namespace engine {

// The localized text of `key` as the player of `device` should read it: the variant
// "<key>.keyboard", "<key>.gamepad" or "<key>.touch" when the language has one, else `key`
// itself; a virtual button's name in braces ("Press {Fire1}") becomes the label of what feeds it
// on that device ("J", "X"), localized through "key<label>" when the language has that
// ("keySpace"). So a hint names the keys of the device in use, and a rebinding renames them.
std::string DeviceText(std::string_view key, InputDevice device);
// The same for the device in use now.
std::string DeviceText(std::string_view key);

}  // namespace engine
