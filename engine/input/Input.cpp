/*
 * Forwards each query to whatever InputSystem::Find returns at that moment, keeping no pointer
 * between calls. With no system, buttons read as not pressed, axes as 0 and the device as
 * KeyboardMouse, so callers need no check of their own.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

bool Input::GetButton(std::string_view name) {
    const InputSystem* s = InputSystem::Find();
    return s && s->GetButton(name);
}

bool Input::GetButtonDown(std::string_view name) {
    const InputSystem* s = InputSystem::Find();
    return s && s->GetButtonDown(name);
}

bool Input::GetButtonUp(std::string_view name) {
    const InputSystem* s = InputSystem::Find();
    // If the system goes away while a button is held, no release is reported.
    return s && s->GetButtonUp(name);
}

float Input::GetAxis(std::string_view name) {
    const InputSystem* s = InputSystem::Find();
    return s ? s->GetAxis(name) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
    const InputSystem* s = InputSystem::Find();
    return s ? s->GetAxisRaw(name) : 0.0f;
}

InputDevice Input::DeviceInUse() {
    const InputSystem* s = InputSystem::Find();
    return s ? s->DeviceInUse() : InputDevice::KeyboardMouse;
}

}  // namespace engine
