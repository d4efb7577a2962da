#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace engine {
class Button;
}

namespace vantry {

// The settings menu's way back to the consent question: each click of the button opens one
// more settings consent dialog, talking to the mobile network's instance.
class OpenGDPRSettings final : public engine::Behaviour {
public:
    // Scene data.
    engine::ObjectTemplate GDPRConsentWindowWithRestartWindow;  // root has a
                                                                // GDPRConsentSettingsButton
    engine::Ref<engine::Button> openGDPRSettingsButton;

protected:
    void Start() override;
};

}  // namespace vantry
