#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/PointerEvents.h"

namespace vantry {

// A touch area of the head-up display that moves the on-screen joystick to wherever the thumb
// comes down: knob, background and resting position all jump to the touch, then the area's
// drags and release go on to the joystick. Its object needs a graphic to catch the pointer (an
// image, invisible if need be).
class JoystickTouchArea : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IDragHandler,
                          public engine::IPointerUpHandler {
public:
    // Scene data.
    engine::Ref<engine::OnScreenJoystick> joystick;
    engine::Ref<engine::Transform> backJoystick;  // the joystick's background image

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
};

}  // namespace vantry
