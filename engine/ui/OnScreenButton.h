#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/WidgetInput.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// An on-screen button that holds a virtual button ("Fire1", "Jump", "Flying") while a pointer
// presses it, through its own input source: pressed when the first pointer comes down on it,
// released when the last one comes up (or the button is disabled). A Selectable on the same
// object that is not interactable keeps it from taking presses. Give the object a Graphic so
// pointers hit it; a Button beside it shows the pressed tint.
class OnScreenButton final : public Behaviour,
                             public IPointerDownHandler,
                             public IPointerUpHandler {
public:
    bool IsBuiltIn() const override { return true; }

    // Scene data.
    std::string buttonName = "Fire1";

    bool IsHeld() const { return !pointers_.empty(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    std::vector<int> pointers_;  // ids of the pointers holding it
    WidgetInputLease input_;
};

}  // namespace engine
