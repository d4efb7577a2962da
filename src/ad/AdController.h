#pragma once

#include "ad/IAdNetwork.h"
#include "engine/core/Object.h"
#include "utils/Singleton.h"

namespace vantry {

// The advertising facade every part of the game talks to. Before the first frame it takes the
// mobile network adapter's instance as its network and starts it (consent, then the SDK);
// other parts read `ad` directly. A network set in `ad` before then (tests' scripted network)
// is kept instead; with neither, starting is a configuration error.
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

}  // namespace vantry
