#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
}

namespace vantry {

// A yes-or-no question over the menu, for what cannot be undone (quitting, clearing every
// saved thing): its open button shows the window; the confirm button closes it and runs
// `onConfirm`; the cancel button closes it (the back key presses the cancel button, as for
// any overlay). Put it on an object that stays active, so the open button is wired when the
// menu wakes.
class ConfirmWindow : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::Button> openButton;
    engine::Ref<engine::SceneObject> window;  // hidden until opened
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Button> cancelButton;
    // What the confirm button does, set by code.
    engine::CallbackList onConfirm;

    void Open();
    void Close();
    bool IsOpen() const { return window && window->ActiveInHierarchy(); }

protected:
    void Awake() override;
};

}  // namespace vantry
