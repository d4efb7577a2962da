#pragma once

#include "engine/core/Event.h"

namespace vantry {

// An advertising network as the game sees it. Implementations are engine objects (components),
// so a Ref<IAdNetwork> reads as null once the network is gone.
class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;
    // A rewarded video is ready to be shown.
    virtual bool IncentivizedLoaded() = 0;
    // An interstitial is ready to be shown.
    virtual bool InterstitialLoaded() = 0;
    // Raised once for every rewarded video watched to the end, and for nothing else.
    virtual engine::Event<>& UserWatchedRewardedVideo() = 0;
    // Starts the network: consent first, then the advertising SDK.
    virtual void Init() = 0;
    // Neither Show checks the loaded flags: the callers do.
    virtual void ShowInterstitial() = 0;
    virtual void ShowIncentivized() = 0;
};

}  // namespace vantry
