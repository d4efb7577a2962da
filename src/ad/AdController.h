#pragma once

#include "ad/IAdNetwork.h"
#include "engine/core/Object.h"
#include "utils/Singleton.h"

// The advertising facade every part of the game talks to. Its network is the mobile network
// adapter's instance, taken before the first frame; other parts read `ad` directly.
class AdController : public Singleton<AdController> {
public:
    engine::Ref<IAdNetwork> ad;

    void ShowIncentivized() { ad->ShowIncentivized(); }
    void ShowInterstitial() { ad->ShowInterstitial(); }

protected:
    void Start() override;

private:
    void StartMobileAd() { ad->Init(); }
};
