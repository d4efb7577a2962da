/*
 * Pointer events first place the joystick and then drive it: the press only sets positions, while
 * drag and release are handed to the joystick unchanged.
 */
#include "world/JoystickTouchArea.h"

namespace vantry {

void JoystickTouchArea::OnPointerDown(engine::PointerEventData& eventData) {
    const engine::Vector3 at{eventData.position.x, eventData.position.y, 0.0f};
    joystick->GetTransform().SetPosition(at);
    joystick->SetStartPosition(at);
    backJoystick->SetPosition(at);
}

void JoystickTouchArea::OnDrag(engine::PointerEventData& eventData) {
    joystick->OnDrag(eventData);
}

void JoystickTouchArea::OnPointerUp(engine::PointerEventData& eventData) {
    joystick->OnPointerUp(eventData);
}

}  // namespace vantry
