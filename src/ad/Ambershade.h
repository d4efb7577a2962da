#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace vantry {

// A web portal's button, kept in the scene for portal builds. It hides itself before its first
// frame; a press on it does nothing and OnPress is never raised.
class Ambershade final : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    class ButtonPressEvent : public engine::CallbackList {};

    // Scene data; empty from construction.
    ButtonPressEvent OnPress;

    void OnPointerDown(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
};

}  // namespace vantry
