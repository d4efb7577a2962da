#pragma once

#include <string>

#include "ad/IAdNetwork.h"
#include "engine/ads/RewardedVideoListener.h"
#include "engine/core/Event.h"
#include "engine/core/Template.h"
#include "utils/Singleton.h"

namespace vantry {

// The advertising network of the game: an adapter over the advertising SDK, and the keeper of
// the player's consent to personalised adverts. While there is no stored answer, Init opens the
// consent dialog and the SDK starts only once the player answers (GDPRConsent, in this folder).
class MobileAdNetwork : public Singleton<MobileAdNetwork>,
                        public IAdNetwork,
                        public engine::IRewardedVideoListener {
public:
    enum class GDPRConsentState { Accepted = 0, Declined = 1, Undetermined = 2 };

    // The settings-store key of the consent: 1 accepted, -1 declined, anything else no answer.
    static constexpr const char* GDPR_CONSENT_GIVEN_STRING = "GDPR_Consent_Given";

    // Scene data. The app keys are configuration (assets/ads/network.json), never code.
    std::string AD_APP_KEY_ANDROID;            // passed to the SDK
    std::string AD_APP_KEY_ANDROID_AMAZON;     // for the Amazon store build; not read
    std::string AD_APP_KEY_IOS;                // for an iOS build; not read
    engine::ObjectTemplate GDPRConsentWindow;  // the consent dialog; its root has a GDPRConsent

    // The stored consent. Writing Accepted stores 1 and Declined -1 at once; writing
    // Undetermined stores nothing and leaves the key as it was.
    GDPRConsentState GDPRConsent() const;
    void SetGDPRConsent(GDPRConsentState value);

    bool IncentivizedLoaded() override;
    bool InterstitialLoaded() override;
    engine::Event<>& UserWatchedRewardedVideo() override { return userWatchedRewardedVideo; }
    // With a stored answer: InitializeAd. Without: opens the consent dialog, which calls
    // InitializeAd when the player answers.
    void Init() override;
    // Starts the SDK with both kinds of advert and the consent flag (true exactly when
    // Accepted), then listens to its rewarded videos. Safe to call again after a new answer.
    void InitializeAd();
    void ShowInterstitial() override;
    // In a development build no advert is shown: the registered instance raises
    // UserWatchedRewardedVideo at once.
    void ShowIncentivized() override;
    void ShowTestscreen();

    // The SDK's rewarded-video listener: only a video watched to the end raises
    // UserWatchedRewardedVideo; amount and name are the subscriber's business, not ours.
    void OnRewardedVideoLoaded(bool isPrecache) override;
    void OnRewardedVideoFailedToLoad() override;
    void OnRewardedVideoShowFailed() override;
    void OnRewardedVideoShown() override;
    void OnRewardedVideoFinished(double amount, const std::string& name) override;
    void OnRewardedVideoClosed(bool finished) override;
    void OnRewardedVideoExpired() override;
    void OnRewardedVideoClicked() override;

private:
    engine::Event<> userWatchedRewardedVideo;
};

}  // namespace vantry
