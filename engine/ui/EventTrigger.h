#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// The callback list of one EventTrigger entry; its callbacks receive the pointer's event data
// (or ignore it).
using TriggerEvent = BasicCallbackList<PointerEventData&>;

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

// Calls the entries configured on it (scene data) when its object receives pointer events. It
// takes every kind of pointer event it lists, so it holds the press, click and drag for its
// object whether or not it has entries for them. Derived classes override a handler, call the
// base one to run the entries, and then do more.
class EventTrigger : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    bool IsBuiltIn() const override { return true; }

    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerDown;
        TriggerEvent callback;
    };
    // Scene data; entries run in list order, several may share an event type.
    std::vector<Entry> triggers;

    // The first entry for `type`, added when there is none.
    TriggerEvent& EntryFor(EventTriggerType type);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void Execute(EventTriggerType type, PointerEventData& eventData);
};

}  // namespace engine
