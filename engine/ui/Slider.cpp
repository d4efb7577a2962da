/*
 * Keeps a value inside its range and mirrors it in the anchors of the fill and handle rects.
 * Changes from code, pointer and keys all pass through Set, which clamps, redraws and then
 * notifies. A pointer position becomes a fraction of the container rect and then a value; the
 * press stores the handle offset that later drags subtract.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetMinValue(float value) {
    if (minValue_ == value) return;
    minValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (maxValue_ == value) return;
    maxValue_ = value;
    Set(value_, true);
    // Needed even after Set, which returns early when the value itself is unchanged: with value 1,
    // raising the maximum from 1 to 2 from a minimum of 0 moves the fraction from 1 to 0.5.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (wholeNumbers_ == whole) return;
    wholeNumbers_ = whole;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    if (std::abs(maxValue_ - minValue_) < 1e-6f) return 0.0f;
    return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue_ + (maxValue_ - minValue_) * Clamp01(normalized));
}

float Slider::ClampValue(float value) const {
    // Low bound first, so a range set upside down reads as its minimum.
    float v = value;
    if (v < minValue_) v = minValue_;
    if (v > maxValue_) v = maxValue_;
    // Only NaN differs from itself; it passes both comparisons above, and would make Set see a
    // change on each call.
    if (v != v) v = minValue_;
    if (wholeNumbers_) v = std::nearbyint(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    const float v = ClampValue(value);
    // Stops repeat notifications, and ends the recursion when a listener sets the same value
    // again. The value is stored before the event, so listeners read the new one.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(v);
}

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft
               ? 0
               : 1;
}

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // Only the slider's axis is narrowed; the other keeps the full 0 to 1 span. At n = 0.25
        // from right to left, the fill spans 0.75 to 1 and the handle sits at 0.75.
        Vector2 min{0.0f};
        Vector2 max{1.0f};
        if (Reversed()) {
            min[axis] = 1.0f - n;
        } else {
            max[axis] = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 min{0.0f};
        Vector2 max{1.0f};
        min[axis] = max[axis] = Reversed() ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

RectTransform* Slider::ClickRect() const {
    // The anchors are fractions of the parent rect, so measuring the pointer in that same rect
    // puts the handle under it.
    for (const Ref<RectTransform>& r : {handleRect, fillRect}) {
        if (RectTransform* rt = r.Get()) {
            if (SceneObject* parent = rt->GetSceneObject().Parent()) {
                if (auto* container = parent->GetComponent<RectTransform>()) return container;
            }
        }
    }
    return GetComponent<RectTransform>();
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* area = ClickRect();
    if (!area) return;
    const Rect r = area->LocalRect();
    const int axis = Axis();
    if (r.Size()[axis] <= 0.0f) return;
    const Vector2 local = area->ScreenToLocal(eventData.position) - handleOffset_;
    // In an area 200 wide with a centred pivot, Min is -100, so a local x of 50 gives 0.75, or
    // 0.25 when reversed.
    const float t = Clamp01((local[axis] - r.Min()[axis]) / r.Size()[axis]);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayInteract()) return;
    Selectable::OnPointerDown(eventData);
    // Cleared first so that a press off the handle does not reuse an earlier grab's offset.
    handleOffset_ = Vector2(0.0f);
    RectTransform* handle = handleRect.Get();
    if (handle && handle->ContainsScreenPoint(eventData.position)) {
        // Grabbing the handle off-centre must not make it jump.
        handleOffset_ = handle->ScreenToLocal(eventData.position) - handle->LocalRect().Center();
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!MayInteract()) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

bool Slider::OnMove(MoveDirection direction) {
    const bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
    if (horizontal != (Axis() == 0)) return false;
    // Still reports the move as used, so a disabled slider does not pass it on.
    if (!MayInteract()) return true;
    const bool towardsEnd = direction == MoveDirection::Right || direction == MoveDirection::Up;
    const float step = wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f;
    // Reversing flips the sign: Right on a right-to-left slider lowers the value. Steps past an
    // end are clamped by Set.
    SetValue(value_ + (towardsEnd != Reversed() ? step : -step));
    return true;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into range without raising onValueChanged.
    Set(value_, false);
    UpdateVisuals();
}

}  // namespace engine
