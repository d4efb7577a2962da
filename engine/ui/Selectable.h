#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// The state colours a Selectable tints its target graphic with (multiplied over its colour).
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
};

// The base of the widgets the player works (Button, Slider): an interactable flag and a state
// (normal, pressed, disabled) shown by tinting `targetGraphic` at once. A widget that is not
// interactable ignores presses; it still catches the pointer, so nothing behind it is hit.
// Hover highlighting is not tracked: Highlighted is never entered.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool IsBuiltIn() const override { return true; }

    // Scene data. Without a target graphic, the first Graphic on the object is taken on Awake.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable);
    SelectionState CurrentState() const;
    // Held down by a pointer now.
    bool IsPressed() const { return pressed_ && IsActiveAndEnabled(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    Selectable() = default;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Active, enabled and interactable: what presses, clicks and drags require.
    bool MayInteract() const { return IsActiveAndEnabled() && interactable_; }

private:
    void ApplyState();
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
