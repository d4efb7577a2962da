#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputBindings.h"
#include "engine/input/InputDevice.h"

namespace engine {

class InputSystem;

// How a source's axis value reaches Input::GetAxis (GetAxisRaw always reads it as given).
enum class AxisResponse {
    Direct,  // sticks, touch joysticks, scripts
    // Keys: GetAxis moves towards the value at InputSystem::kAxisSensitivity units a second,
    // falls back to 0 at kAxisGravity, and snaps to 0 when the direction reverses.
    Smoothed,
};

// One feeder of the virtual buttons and axes: a keyboard, a gamepad, the on-screen controls, a
// script. Several feed the same names; a button is held while any source holds it and an axis
// takes the value of largest magnitude among them. A device source derives from this, reads its
// device in Poll (or whenever its events arrive) and reports through Press, Release and SetAxis.
// Changes are collected at the start of the next frame, so a press and release in between are
// both seen.
class InputSource {
public:
    InputSource() = default;
    virtual ~InputSource() = default;
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    // Once a frame, at the frame's input, before the virtual buttons are sampled.
    // `realDeltaTime` is the real seconds since the previous frame.
    virtual void Poll(float realDeltaTime) { (void)realDeltaTime; }

    bool Holds(std::string_view button) const;

    // The bindings changed (InputSystem::SetBindings): a device source feeds again what its
    // held controls feed now.
    virtual void OnBindingsChanged() {}
    // The value this source gives `axis` (-1..1), 0 if it never set it.
    float AxisValue(std::string_view axis) const;

protected:
    // Holding an already held button, or releasing a free one, changes nothing.
    void Press(std::string_view button);
    void Release(std::string_view button);
    // Lets go of every button and centres every axis (a device was lost).
    void ReleaseAll();
    // `value` is clamped to -1..1.
    void SetAxis(std::string_view axis, float value, AxisResponse response = AxisResponse::Direct);
    // The player just worked a device of this kind (InputSystem::UseDevice).
    void UsedDevice(InputDevice device);
    // The bindings the source follows: its system's, or the defaults while it has none.
    const InputBindings& Bindings() const;
    // A control went down: true when a binding capture took it, so it presses nothing.
    bool OfferToCapture(const InputControl& control);

private:
    friend class InputSystem;
    struct AxisInput {
        std::string name;
        float value = 0.0f;
        float smoothed = 0.0f;  // what GetAxis reads, advanced once a frame by the system
        AxisResponse response = AxisResponse::Direct;
    };
    const AxisInput* FindAxis(std::string_view axis) const;

    InputSystem* system_ = nullptr;  // set while the system owns the source
    std::vector<std::string> held_;
    std::vector<AxisInput> axes_;
};

}  // namespace engine
