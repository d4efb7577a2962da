#pragma once

#include <string_view>

#include "engine/input/InputSource.h"

namespace engine {

class InputSystem;

// The input source of one on-screen control (a joystick, a held button): the control presses
// and releases its virtual buttons and sets its axes through it, so they are latched at the
// frame's and the physics step's start like any device's.
class WidgetInput final : public InputSource {
public:
    using InputSource::Press;
    using InputSource::Release;
    using InputSource::ReleaseAll;
    using InputSource::SetAxis;
};

// A WidgetInput added to the running engine's InputSystem on first use and removed again by
// Return (or the lease's end), which lets go of everything it held. A control keeps one for
// as long as it is enabled. Without an InputSystem, Get gives null and the control feeds
// nothing.
class WidgetInputLease {
public:
    WidgetInputLease() = default;
    ~WidgetInputLease() { Return(); }
    WidgetInputLease(const WidgetInputLease&) = delete;
    WidgetInputLease& operator=(const WidgetInputLease&) = delete;

    WidgetInput* Get();
    void Return();

private:
    InputSystem* system_ = nullptr;
    WidgetInput* source_ = nullptr;  // owned by system_
};

}  // namespace engine
