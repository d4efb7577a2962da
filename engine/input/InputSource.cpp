/*
 * Keeps what one source holds and the axis values it gave. Button changes go to the owning
 * InputSystem at once, which counts holders, while axis values wait here until the system reads
 * them in FrameBegin. Without a system the state is still kept, and InputSystem::Adopt counts the
 * held buttons later.
 */
#include "engine/input/InputSource.h"

#include <algorithm>

#include "engine/input/InputSystem.h"

namespace engine {

bool InputSource::Holds(std::string_view button) const {
    return std::find(held_.begin(), held_.end(), button) != held_.end();
}

float InputSource::AxisValue(std::string_view axis) const {
    const AxisInput* a = FindAxis(axis);
    return a ? a->value : 0.0f;
}

void InputSource::Press(std::string_view button) {
    // A repeated press must not reach the system: it would count two holders for one release.
    if (Holds(button)) return;
    held_.emplace_back(button);
    if (system_) system_->SourceButtonChanged(button, true);
}

void InputSource::Release(std::string_view button) {
    auto it = std::find(held_.begin(), held_.end(), button);
    if (it == held_.end()) return;
    held_.erase(it);
    if (system_) system_->SourceButtonChanged(button, false);
}

void InputSource::ReleaseAll() {
    // Release erases the entry and then still passes the name on, so it needs a copy.
    while (!held_.empty())
        Release(std::string(held_.back()));
    for (AxisInput& a : axes_)
        a.value = 0.0f;
}

void InputSource::SetAxis(std::string_view axis, float value, AxisResponse response) {
    value = std::clamp(value, -1.0f, 1.0f);
    auto it =
        std::find_if(axes_.begin(), axes_.end(), [&](const auto& a) { return a.name == axis; });
    if (it == axes_.end()) {
        // The smoothed value starts at 0, so a key's first push ramps up.
        axes_.push_back(AxisInput{std::string(axis), value, 0.0f, response});
        return;
    }
    it->value = value;
    it->response = response;
}

void InputSource::UsedDevice(InputDevice device) {
    if (system_) system_->UseDevice(device);
}

const InputBindings& InputSource::Bindings() const {
    return system_ ? system_->Bindings() : InputBindings::Defaults();
}

bool InputSource::OfferToCapture(const InputControl& control) {
    return system_ && system_->OfferToCapture(control);
}

const InputSource::AxisInput* InputSource::FindAxis(std::string_view axis) const {
    auto it =
        std::find_if(axes_.begin(), axes_.end(), [&](const auto& a) { return a.name == axis; });
    return it == axes_.end() ? nullptr : &*it;
}

}  // namespace engine
