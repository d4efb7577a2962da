/*
 * Rewrites a Text's line on signals that may change it: device, bindings, language and modal
 * screens. They all lead to Refresh, which works from the current state and not from the signal's
 * data. OnEnable notes in flags which subscriptions it made, and OnDisable undoes those.
 */
#include "engine/ui/DeviceHint.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Localization.h"
#include "engine/ui/DeviceText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void DeviceHint::Refresh() {
    auto* text = GetComponent<Text>();
    if (!text || key.empty()) return;
    const std::string line = DeviceText(key);
    text->SetText(line);
    // Hides the line through the Text's own enabled flag, not the object's, so this component
    // stays subscribed and can show it again.
    text->SetEnabled(!line.empty() && UiSystem::Get().AcceptsInput(GetSceneObject()));
}

void DeviceHint::OnEnable() {
    if (InputSystem* input = InputSystem::Find()) {
        input->DeviceInUseChanged.Subscribe(this, &DeviceHint::OnDeviceChanged);
        input->BindingsChanged.Subscribe(this, &DeviceHint::Refresh);
        subscribedToDevices_ = true;
    }
    Localization::LanguageChanged().Subscribe(this, &DeviceHint::OnLanguageChanged);
    subscribedToLanguage_ = true;
    UiSystem::Get().ModalsChanged.Subscribe(this, &DeviceHint::Refresh);
    subscribedToModals_ = true;
    Refresh();
}

void DeviceHint::Start() {
    Refresh();  // `key` may have been set after it was enabled
}

void DeviceHint::OnDisable() {
    if (subscribedToDevices_) {
        // Looked up again, as the input system may be gone by now; the flag is cleared either way.
        if (InputSystem* input = InputSystem::Find()) {
            input->DeviceInUseChanged.Unsubscribe(this, &DeviceHint::OnDeviceChanged);
            input->BindingsChanged.Unsubscribe(this, &DeviceHint::Refresh);
        }
        subscribedToDevices_ = false;
    }
    if (subscribedToModals_) {
        UiSystem::Get().ModalsChanged.Unsubscribe(this, &DeviceHint::Refresh);
        subscribedToModals_ = false;
    }
    if (subscribedToLanguage_) {
        Localization::LanguageChanged().Unsubscribe(this, &DeviceHint::OnLanguageChanged);
        subscribedToLanguage_ = false;
    }
}

void DeviceHint::OnDeviceChanged(InputDevice) {
    Refresh();
}

void DeviceHint::OnLanguageChanged() {
    Refresh();
}

}  // namespace engine
