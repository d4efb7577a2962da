#include "ad/AdController.h"

#include "ad/MobileAdNetwork.h"

namespace vantry {

void AdController::Start() {
    // A network handed in beforehand (a test's scripted one) stands in for the mobile network.
    if (!ad) ad = MobileAdNetwork::Instance();
    StartMobileAd();
}

}  // namespace vantry
