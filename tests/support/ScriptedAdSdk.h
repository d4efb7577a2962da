#pragma once

#include <string>
#include <vector>

#include "engine/ads/AdSdk.h"
#include "engine/ads/RewardedVideoListener.h"
#include "engine/core/System.h"

namespace vantry::test {

// The outside world's advertising SDK, scripted: tests say what is loaded and deliver the
// listener's callbacks; it records what the game asked for. Add it to the engine before
// anything asks for AdSdk::Current().
class ScriptedAdSdk final : public engine::System, public engine::AdSdk {
public:
    struct Initialization {
        std::string appKey;
        engine::AdTypes types = 0;
        bool consent = false;
    };

    bool interstitialLoaded = false;
    bool rewardedLoaded = false;
    std::vector<Initialization> initializations;
    int interstitialsShown = 0;
    int rewardedShown = 0;
    int testScreens = 0;

    void Initialize(std::string_view appKey, engine::AdTypes types, bool consent) override {
        initializations.push_back({std::string(appKey), types, consent});
    }
    bool IsInitialized() const override { return !initializations.empty(); }
    bool IsLoaded(engine::AdType type) const override {
        return type == engine::AdType::Interstitial ? interstitialLoaded : rewardedLoaded;
    }
    bool Show(engine::AdType type) override {
        (type == engine::AdType::Interstitial ? interstitialsShown : rewardedShown) += 1;
        return IsLoaded(type);
    }
    void SetRewardedVideoListener(engine::Ref<engine::IRewardedVideoListener> l) override {
        listener = l;
    }
    void ShowTestScreen() override { ++testScreens; }
    std::string PrivacyPolicyUrl() const override { return kPrivacyPolicy; }

    // The listener now registered; null when none (or it is gone).
    engine::IRewardedVideoListener* Listener() const { return listener.Get(); }

    static constexpr const char* kPrivacyPolicy = "https://ads.example.org/privacy";

private:
    engine::Ref<engine::IRewardedVideoListener> listener;
};

}  // namespace vantry::test
