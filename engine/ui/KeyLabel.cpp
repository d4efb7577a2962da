/*
 * Keeps a Text showing the key bound on the device in use. Enabling subscribes to changes of
 * device, bindings and modal screens; each leads to Refresh, which works out both the label and
 * whether the Text is enabled. Disabling takes the subscriptions back.
 */
#include "engine/ui/KeyLabel.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::string KeyLabel::LabelFor(InputDevice device) const {
    for (const std::string& name : buttons) {
        std::string label = BindingLabel(device, name);
        if (!label.empty()) return label;
    }
    return {};
}

void KeyLabel::Refresh() {
    const std::string label = LabelFor(Input::DeviceInUse());
    if (auto* text = GetComponent<Text>()) {
        text->SetText(label);
        // A modal coming or going can change this while the label stays the same, so Refresh must
        // run for it too.
        text->SetEnabled(!label.empty() && UiSystem::Get().AcceptsInput(GetSceneObject()));
    }
}

void KeyLabel::OnEnable() {
    if (InputSystem* input = InputSystem::Find()) {
        input->DeviceInUseChanged.Subscribe(this, &KeyLabel::OnDeviceChanged);
        input->BindingsChanged.Subscribe(this, &KeyLabel::Refresh);
        // Set only when there was an input system to subscribe to, so OnDisable undoes just what
        // was done.
        subscribed_ = true;
    }
    UiSystem::Get().ModalsChanged.Subscribe(this, &KeyLabel::Refresh);
    subscribedToModals_ = true;
    Refresh();
}

void KeyLabel::Start() {
    Refresh();  // `buttons` may have been set after it was enabled
}

void KeyLabel::OnDisable() {
    if (subscribedToModals_) {
        UiSystem::Get().ModalsChanged.Unsubscribe(this, &KeyLabel::Refresh);
        subscribedToModals_ = false;
    }
    if (!subscribed_) return;
    if (InputSystem* input = InputSystem::Find()) {
        input->DeviceInUseChanged.Unsubscribe(this, &KeyLabel::OnDeviceChanged);
        input->BindingsChanged.Unsubscribe(this, &KeyLabel::Refresh);
    }
    subscribed_ = false;
}

void KeyLabel::OnDeviceChanged(InputDevice) {
    Refresh();
}

}  // namespace engine
