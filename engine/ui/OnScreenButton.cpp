/*
 * Keeps the ids of the pointers holding the button, so the virtual button is let go only when the
 * last one lifts.
 */
#include "engine/ui/OnScreenButton.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"

namespace engine {

void OnScreenButton::OnPointerDown(PointerEventData& eventData) {
    if (const auto* selectable = GetComponent<Selectable>();
        selectable && !selectable->IsInteractable())
        return;
    // A repeated down must not store an id twice, or a single up would leave the button held.
    if (std::find(pointers_.begin(), pointers_.end(), eventData.pointerId) != pointers_.end())
        return;
    pointers_.push_back(eventData.pointerId);
    if (WidgetInput* input = input_.Get()) input->Press(buttonName);
}

void OnScreenButton::OnPointerUp(PointerEventData& eventData) {
    auto it = std::find(pointers_.begin(), pointers_.end(), eventData.pointerId);
    // A press refused above was never stored, so its up releases nothing.
    if (it == pointers_.end()) return;
    pointers_.erase(it);
    if (pointers_.empty()) {
        if (WidgetInput* input = input_.Get()) input->Release(buttonName);
    }
}

void OnScreenButton::OnDisable() {
    pointers_.clear();
    input_.Return();
}

}  // namespace engine
