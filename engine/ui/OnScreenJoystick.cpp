/*
 * Turns a drag into axis values and moves the knob to match. The pointer's offset from the resting
 * position loses the axis not in use, is shortened to the range in pixels, and goes divided by
 * that range to SetValue, which feeds the input source. Release and disable put the knob back at
 * rest.
 */
#include "engine/ui/OnScreenJoystick.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void OnScreenJoystick::SetStartPosition(const Vector3& screen) {
    startPosition_ = screen;
    hasStartPosition_ = true;
}

void OnScreenJoystick::Start() {
    if (hasStartPosition_) return;
    // Read through the rect so the knob's place is laid out for the current screen.
    RectTransform::Require(GetSceneObject()).Refresh();
    SetStartPosition(GetTransform().Position());
}

void OnScreenJoystick::OnDisable() {
    if (hasStartPosition_) GetTransform().SetPosition(startPosition_);
    value_ = Vector2(0.0f);
    input_.Return();
}

void OnScreenJoystick::OnPointerDown(PointerEventData& eventData) {
    // Taking the press is what brings this object the release.
    (void)eventData;
}

void OnScreenJoystick::OnDrag(PointerEventData& eventData) {
    // The resting place must be known before the knob moves, or the moved place would later be
    // taken for it.
    if (!hasStartPosition_) Start();
    Vector2 offset = eventData.position - Vector2(startPosition_);
    if (axesToUse == JoystickAxes::OnlyHorizontal) offset.y = 0.0f;
    if (axesToUse == JoystickAxes::OnlyVertical) offset.x = 0.0f;
    const float range = RangeInPixels();
    const float length = glm::length(offset);
    // Shortens without turning: range 100 and offset (120, 160), length 200, give (60, 80), so the
    // axes read 0.6 and 0.8.
    if (length > range) offset *= range / length;
    GetTransform().SetPosition(startPosition_ + Vector3(offset, 0.0f));
    SetValue(range > 0.0f ? offset / range : Vector2(0.0f));
}

void OnScreenJoystick::OnPointerUp(PointerEventData& eventData) {
    (void)eventData;
    if (hasStartPosition_) GetTransform().SetPosition(startPosition_);
    SetValue(Vector2(0.0f));
}

float OnScreenJoystick::RangeInPixels() const {
    const Canvas* canvas = RectTransform::Require(GetSceneObject()).GetRootCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return std::max(0.0f, movementRange * scale);
}

void OnScreenJoystick::SetValue(const Vector2& value) {
    value_ = glm::clamp(value, Vector2(-1.0f), Vector2(1.0f));
    WidgetInput* input = input_.Get();
    if (!input) return;
    // An axis that is not in use or has no name is not written at all, not even with 0.
    if (axesToUse != JoystickAxes::OnlyVertical && !horizontalAxisName.empty())
        input->SetAxis(horizontalAxisName, value_.x);
    if (axesToUse != JoystickAxes::OnlyHorizontal && !verticalAxisName.empty())
        input->SetAxis(verticalAxisName, value_.y);
}

}  // namespace engine
