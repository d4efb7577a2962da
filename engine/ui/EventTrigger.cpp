#include "engine/ui/EventTrigger.h"

namespace engine {

TriggerEvent& EventTrigger::EntryFor(EventTriggerType type) {
    for (Entry& e : triggers) {
        if (e.eventID == type) return e.callback;
    }
    triggers.push_back({type, {}});
    return triggers.back().callback;
}

void EventTrigger::Execute(EventTriggerType type, PointerEventData& eventData) {
    // By index, over the count at the start: a callback may add entries.
    const std::size_t count = triggers.size();
    for (std::size_t i = 0; i < count && i < triggers.size(); ++i) {
        if (triggers[i].eventID != type) continue;
        // A copy: the callback may change the entry list it lives in.
        const TriggerEvent callback = triggers[i].callback;
        callback.Invoke(eventData);
    }
}

void EventTrigger::OnPointerDown(PointerEventData& eventData) {
    Execute(EventTriggerType::PointerDown, eventData);
}
void EventTrigger::OnPointerUp(PointerEventData& eventData) {
    Execute(EventTriggerType::PointerUp, eventData);
}
void EventTrigger::OnPointerClick(PointerEventData& eventData) {
    Execute(EventTriggerType::PointerClick, eventData);
}
void EventTrigger::OnBeginDrag(PointerEventData& eventData) {
    Execute(EventTriggerType::BeginDrag, eventData);
}
void EventTrigger::OnDrag(PointerEventData& eventData) {
    Execute(EventTriggerType::Drag, eventData);
}
void EventTrigger::OnEndDrag(PointerEventData& eventData) {
    Execute(EventTriggerType::EndDrag, eventData);
}

}  // namespace engine
