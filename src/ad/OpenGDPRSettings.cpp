/*
 * Wires the settings button so that a click makes the consent window from its template and hands
 * the GDPRConsentSettingsButton on its root the mobile network to work with.
 */
#include "ad/OpenGDPRSettings.h"

#include "ad/GDPRConsentSettingsButton.h"
#include "ad/MobileAdNetwork.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"

namespace vantry {

void OpenGDPRSettings::Start() {
    openGDPRSettingsButton->onClick.AddListener([this] {
        engine::SceneObject* dialog = engine::Instantiate(GDPRConsentWindowWithRestartWindow);
        auto* consent = dialog ? dialog->GetComponent<GDPRConsentSettingsButton>() : nullptr;
        // Reached both when the template makes no object and when its root lacks the component.
        if (!consent) {
            engine::Log::Error("OpenGDPRSettings: the template '{}' makes no consent dialog",
                               GDPRConsentWindowWithRestartWindow.Name());
            return;
        }
        consent->Init(MobileAdNetwork::Instance());
    });
}

}  // namespace vantry
