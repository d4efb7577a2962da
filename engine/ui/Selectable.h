#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// Which way keys, a pad's stick or its d-pad move the focus.
enum class MoveDirection { Left, Right, Up, Down };

// How the focus moves away from a widget (FocusNavigator).
enum class NavigationMode {
    None,       // never focused: reached by a key of its own (a HUD's pause) or by pointer only
    Automatic,  // to the nearest focusable widget on screen in the direction of the move
    Explicit,   // to the neighbour named for that direction, if it is focusable; else nowhere
};

// The state colours a Selectable tints its target graphic with (multiplied over its colour).
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
};

// Sprites an Image target graphic shows in a state instead of its own; null keeps its own.
struct SpriteState {
    Ref<Sprite> highlightedSprite;
    Ref<Sprite> pressedSprite;
    Ref<Sprite> disabledSprite;
};

// The base of the widgets the player works (Button, Slider): an interactable flag and a state
// (normal, highlighted, pressed, disabled) shown at once by tinting `targetGraphic` and, where
// `spriteState` names one, swapping its sprite. A widget that is not interactable ignores
// presses; it still catches the pointer, so nothing behind it is hit. Highlighted means
// "focused while keys or a pad are in use" (FocusNavigator) or "the mouse is over it".
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool IsBuiltIn() const override { return true; }

    // Scene data. Without a target graphic, the first Graphic on the object is taken on Awake.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    SpriteState spriteState;
    struct Navigation {
        NavigationMode mode = NavigationMode::Automatic;
        // Explicit mode's neighbours; null: no move that way.
        Ref<Selectable> selectOnUp;
        Ref<Selectable> selectOnDown;
        Ref<Selectable> selectOnLeft;
        Ref<Selectable> selectOnRight;
    };
    Navigation navigation;
    // Where the focus lands when it must land somewhere new (a screen or a dialog opened):
    // the widget a player most likely wants next ("Play", "Next").
    bool defaultFocus = false;

    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable);
    SelectionState CurrentState() const;
    // Held down now, by a pointer or by "Submit" while focused.
    bool IsPressed() const { return (pressed_ || submitHeld_) && IsActiveAndEnabled(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    // "Submit" while focused: a Button clicks. Nothing by default.
    virtual void OnSubmit() {}
    // A move while focused, before the focus moves: returns whether the widget used it itself
    // (a horizontal slider takes left and right). Not used by default.
    virtual bool OnMove(MoveDirection direction) {
        (void)direction;
        return false;
    }

protected:
    Selectable() = default;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Active, enabled and interactable: what presses, clicks and drags require.
    bool MayInteract() const { return IsActiveAndEnabled() && interactable_; }

private:
    friend class FocusNavigator;
    void ApplyState();
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    bool submitHeld_ = false;  // kept by FocusNavigator
};

}  // namespace engine
