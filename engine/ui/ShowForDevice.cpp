/*
 * Switches `target` on or off from the input system's device-change event while enabled, and
 * applies the current device once on enabling, since the event reports only later changes.
 */
#include "engine/ui/ShowForDevice.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine {

void ShowForDevice::OnEnable() {
    if (InputSystem* input = InputSystem::Find()) {
        input->DeviceInUseChanged.Subscribe(this, &ShowForDevice::Apply);
        subscribed_ = true;
    }
    Apply(Input::DeviceInUse());
}

void ShowForDevice::OnDisable() {
    // Set only when an input system was found to subscribe to.
    if (!subscribed_) return;
    if (InputSystem* input = InputSystem::Find())
        input->DeviceInUseChanged.Unsubscribe(this, &ShowForDevice::Apply);
    subscribed_ = false;
}

void ShowForDevice::Apply(InputDevice inUse) {
    if (target) target->SetActive(inUse == device);
}

}  // namespace engine
