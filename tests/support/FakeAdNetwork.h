/*
 * Answers as an ad network from flags a test sets by hand, and counts the init and show calls it
 * receives. Showing an ad neither clears its loaded flag nor raises the watched event; a test that
 * wants the reward raises it itself.
 */
#pragma once

#include "ad/IAdNetwork.h"
#include "engine/core/Asset.h"

namespace vantry::test {

// The outside world's advertising network, scripted: what is loaded, and what was shown.
class FakeAdNetwork final : public engine::Asset, public IAdNetwork {
public:
    bool incentivizedLoaded = false;
    bool interstitialLoaded = false;
    int inits = 0;
    int interstitialsShown = 0;
    int incentivizedShown = 0;
    engine::Event<> watched;

    bool IncentivizedLoaded() override { return incentivizedLoaded; }
    bool InterstitialLoaded() override { return interstitialLoaded; }
    engine::Event<>& UserWatchedRewardedVideo() override { return watched; }
    void Init() override { ++inits; }
    void ShowInterstitial() override { ++interstitialsShown; }
    void ShowIncentivized() override { ++incentivizedShown; }
};

}  // namespace vantry::test
