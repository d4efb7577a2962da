#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum, set by code or by the pointer: a press on the slider
// jumps the value to the pointer (a press on the handle keeps the handle's offset) and dragging
// follows it, measured across the handle's parent rect (else the fill's parent, else the
// slider's own rect). The fill rect is stretched and the handle rect moved to show the value.
// With the focus on it, moves along its direction step the value (by 1 with whole numbers,
// else by a tenth of the range); moves across it take the focus on.
class Slider final : public Selectable,
                     public IDragHandler,
                     public IInitializePotentialDragHandler {
public:
    // Scene data.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    // Raised with the new value whenever it changes, except through SetValueWithoutNotify.
    Event<float> onValueChanged;

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    bool WholeNumbers() const { return wholeNumbers_; }
    // Changing the range or whole-number rounding clamps the value again (and notifies a change).
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool whole);

    float Value() const { return value_; }
    // Clamped to the range and, with whole numbers, rounded to the nearest (ties to even).
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at the minimum, 1 at the maximum; 0 when the range is empty.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    bool OnMove(MoveDirection direction) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    RectTransform* ClickRect() const;
    int Axis() const;
    bool Reversed() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Vector2 handleOffset_{0.0f};  // where on the handle the press landed
};

}  // namespace engine
