/*
 * Both answer pages lead to lastWindow instead of closing, so the dialog is destroyed only from
 * that final page's button.
 */
#include "ad/GDPRConsentSettingsButton.h"

#include "engine/ui/Button.h"

namespace vantry {

void GDPRConsentSettingsButton::Init(engine::Ref<MobileAdNetwork> network) {
    InitQuestion(std::move(network));
    yesPageCloseButton->onClick.AddListener([this] { TurnPage(yesWindow, lastWindow); });
    noPageCloseButton->onClick.AddListener([this] { TurnPage(noWindow, lastWindow); });
    closeLastWindow->onClick.AddListener([this] { CloseDialog(); });
}

}  // namespace vantry
