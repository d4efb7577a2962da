#pragma once

#include "ad/GDPRConsentPages.h"

namespace vantry {

// The consent dialog reopened from the settings menu (OpenGDPRSettings). After either answer
// page it shows a final notice page, which closes the dialog.
class GDPRConsentSettingsButton final : public GDPRConsentPages {
public:
    // Scene data.
    engine::Ref<engine::SceneObject> lastWindow;
    engine::Ref<engine::Button> closeLastWindow;

    void Init(engine::Ref<MobileAdNetwork> network);
};

}  // namespace vantry
