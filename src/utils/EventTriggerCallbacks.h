#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"

namespace vantry {

// An on-screen button that reports being held: on a pointer down and up it first runs the
// trigger's configured entries, then raises Pressed with itself and true (down) or false (up).
// "Submit" held with the focus on the button reports the same, so keys and pads hold it too.
// The customization turntable turns the model while one is held.
class EventTriggerCallbacks : public engine::EventTrigger, public engine::ISubmitHoldHandler {
public:
    // A game behaviour, not an engine widget: the pool switches it like the game's own.
    bool IsBuiltIn() const override { return false; }

    // The button on the same object, found on creation; nothing reads it afterwards.
    engine::Ref<engine::Button> button;

    engine::Event<EventTriggerCallbacks*, bool> Pressed;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnSubmitHold(bool held) override;

protected:
    void Awake() override;
};

}  // namespace vantry
