/*
 * The shared question is set up first, then both close buttons are wired to destroy the dialog.
 */
#include "ad/GDPRConsent.h"

#include "engine/ui/Button.h"

namespace vantry {

void GDPRConsent::Init(engine::Ref<MobileAdNetwork> network) {
    InitQuestion(std::move(network));
    yesPageCloseButton->onClick.AddListener([this] { CloseDialog(); });
    noPageCloseButton->onClick.AddListener([this] { CloseDialog(); });
}

}  // namespace vantry
