#include "ad/AskConsentAgain.h"

#include "ad/AdController.h"
#include "ad/MobileAdNetwork.h"

namespace vantry {

void AskConsentAgain::Start() {
    engine::Ref<MobileAdNetwork> network = MobileAdNetwork::Instance();
    engine::Ref<AdController> ads = AdController::Instance();
    // Only the mobile network asks; a test's scripted one has nothing to ask.
    if (!network || !ads || ads->ad.Get() != network.Get()) return;
    if (network->GDPRConsent() == MobileAdNetwork::GDPRConsentState::Undetermined) network->Init();
}

}  // namespace vantry
