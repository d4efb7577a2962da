#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A push button: a click (press and release over it), or "Submit" while it has the focus,
// invokes `onClick` while it is active, enabled and interactable. `onClick` holds the scene data's
// entries and those added by code; RemoveAllListeners removes only the latter.
class Button final : public Selectable, public IPointerClickHandler {
public:
    CallbackList onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit() override;
};

}  // namespace engine
