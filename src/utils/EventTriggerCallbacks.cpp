/*
 * Turns pointer presses and a held submit on one object into a single Pressed event.
 */
#include "utils/EventTriggerCallbacks.h"

#include "engine/core/SceneObject.h"

namespace vantry {

void EventTriggerCallbacks::Awake() {
    engine::EventTrigger::Awake();
    button = GetComponent<engine::Button>();
}

void EventTriggerCallbacks::OnPointerDown(engine::PointerEventData& eventData) {
    engine::EventTrigger::OnPointerDown(eventData);
    Pressed.Raise(this, true);
}

void EventTriggerCallbacks::OnPointerUp(engine::PointerEventData& eventData) {
    engine::EventTrigger::OnPointerUp(eventData);
    Pressed.Raise(this, false);
}

// Unlike the pointer handlers this runs no configured trigger entries; it only passes `held` on.
void EventTriggerCallbacks::OnSubmitHold(bool held) {
    Pressed.Raise(this, held);
}

}  // namespace vantry
