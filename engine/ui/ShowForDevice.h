#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/InputDevice.h"

namespace engine {

class SceneObject;

// Keeps `target` shown exactly while `device` is the device in use: the on-screen joystick and
// buttons show while touch is in use and go when keys, a mouse or a pad take over. The switch is
// made at once when the device changes, so the first touch already lands on the controls it
// brings in. Put it on an object that stays active (not on `target` itself).
class ShowForDevice final : public Behaviour {
public:
    bool IsBuiltIn() const override { return true; }

    // Scene data.
    Ref<SceneObject> target;
    InputDevice device = InputDevice::Touch;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(InputDevice inUse);
    bool subscribed_ = false;
};

}  // namespace engine
