/*
 * Turns pointer events and flags into one selection state and shows it on the target graphic. The
 * handlers change a flag and then call ApplyState, which works the state out afresh through
 * CurrentState and writes the tint and sprite. Nothing here polls, so code that changes a flag
 * must call ApplyState itself or the graphic keeps its old look.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    // Drops a press in progress so that enabling again does not bring it back; the hover flag
    // stays.
    if (!interactable) pressed_ = false;
    ApplyState();
}

SelectionState Selectable::CurrentState() const {
    // The order of the tests is the priority: Disabled beats Pressed, which beats Highlighted. An
    // interactable widget that is inactive reads Normal whatever its flags.
    if (!interactable_) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (IsActiveAndEnabled()) {
        if (hovered_) return SelectionState::Highlighted;
        // Looked up, not added: a widget's state alone never brings the service in.
        const UiSystem* ui = Engine::Current().GetSystem<UiSystem>();
        if (ui && ui->Focus().IsShownOn(*this)) return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    (void)eventData;
    if (!MayInteract()) return;
    pressed_ = true;
    // Keys take over from where the pointer was.
    UiSystem::Get().Focus().Remember(*this);
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    (void)eventData;
    pressed_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData& eventData) {
    (void)eventData;
    hovered_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData& eventData) {
    (void)eventData;
    hovered_ = false;
    ApplyState();
}

void Selectable::Awake() {
    RectTransform::Require(GetSceneObject());
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyState();
}

void Selectable::OnDisable() {
    // OnEnable draws from these flags, so a widget hidden mid-press would otherwise come back
    // pressed or highlighted.
    pressed_ = false;
    hovered_ = false;
    ApplyState();
}

void Selectable::ApplyState() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    Color c = colors.normalColor;
    Sprite* sprite = nullptr;
    switch (CurrentState()) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            sprite = spriteState.highlightedSprite.Get();
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            sprite = spriteState.pressedSprite.Get();
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            sprite = spriteState.disabledSprite.Get();
            break;
    }
    const float m = colors.colorMultiplier;
    // The multiplier scales alpha too: at 0.5, a disabled alpha of 0.502 becomes about 0.251.
    graphic->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
    // Only a widget with state sprites owns its image's override; others may set it themselves.
    const bool swaps =
        spriteState.highlightedSprite || spriteState.pressedSprite || spriteState.disabledSprite;
    // A null sprite, as in Normal, clears the override the previous state left.
    if (auto* image = dynamic_cast<Image*>(graphic); image && swaps) {
        image->overrideSprite = sprite;
    }
}

}  // namespace engine
