#include "ad/AdController.h"

#include "engine/platform/Log.h"

void AdController::Start() {
    // The mobile network adapter registers itself as the scene's network through scene data.
    if (!ad) {
        engine::Log::Warning("AdController: no advertising network is set; adverts stay off");
        return;
    }
    StartMobileAd();
}
