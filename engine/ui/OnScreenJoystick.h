#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/WidgetInput.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

enum class JoystickAxes { Both, OnlyHorizontal, OnlyVertical };

// The on-screen thumb stick. Its object is the knob (an image under a canvas): dragging it
// moves the knob from its resting (start) position, at most `movementRange` away, and the
// knob's offset divided by that range feeds the axes (by default "Horizontal" and "Vertical",
// -1..1, the pair never longer than 1) through its own input source. Releasing puts the knob
// back at rest and the axes at 0; so does disabling it.
//
// A press alone does nothing: the knob moves with the drag, which begins once the pointer has
// travelled the event system's drag threshold. A touch area in front of it (the game's
// JoystickTouchArea) may move the resting position under the thumb and pass drags and
// releases on to OnDrag and OnPointerUp.
class OnScreenJoystick final : public Behaviour,
                               public IPointerDownHandler,
                               public IPointerUpHandler,
                               public IDragHandler {
public:
    bool IsBuiltIn() const override { return true; }

    // Scene data.
    float movementRange = 100.0f;  // canvas units
    JoystickAxes axesToUse = JoystickAxes::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

    // The knob's resting place, screen pixels (z unused). Taken from where the knob is laid
    // out before its first frame, unless set before.
    const Vector3& StartPosition() const { return startPosition_; }
    void SetStartPosition(const Vector3& screen);
    // The axes' values now: the knob's offset over the range, each -1..1.
    Vector2 Value() const { return value_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    // `movementRange` in screen pixels: canvas units times the canvas's scale.
    float RangeInPixels() const;
    void SetValue(const Vector2& value);

    Vector3 startPosition_{0.0f};
    bool hasStartPosition_ = false;
    Vector2 value_{0.0f};
    WidgetInputLease input_;
};

}  // namespace engine
