/*
 * Connects the game's ad interface to the SDK, with the consent answer kept in the preferences.
 * Init starts the SDK at once if an answer is stored; otherwise it opens the dialog, which later
 * calls SetGDPRConsent and InitializeAd on this object. Finished rewarded videos come back through
 * the listener and are passed on as userWatchedRewardedVideo.
 */
#include "ad/MobileAdNetwork.h"

#include "ad/GDPRConsent.h"
#include "engine/ads/AdSdk.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"

namespace vantry {

namespace {

// These values are saved on the device, so changing them would make answers already stored read
// differently.
constexpr int kStoredAccepted = 1;
constexpr int kStoredDeclined = -1;

}  // namespace

MobileAdNetwork::GDPRConsentState MobileAdNetwork::GDPRConsent() const {
    switch (engine::Prefs::GetInt(GDPR_CONSENT_GIVEN_STRING, 0)) {
        case kStoredAccepted:
            return GDPRConsentState::Accepted;
        case kStoredDeclined:
            return GDPRConsentState::Declined;
        // A missing key reads as 0 and lands here, as does any number other than 1 and -1.
        default:
            return GDPRConsentState::Undetermined;
    }
}

// Undetermined writes nothing, so passing it leaves an earlier answer in place.
void MobileAdNetwork::SetGDPRConsent(GDPRConsentState value) {
    if (value == GDPRConsentState::Accepted) {
        engine::Prefs::SetInt(GDPR_CONSENT_GIVEN_STRING, kStoredAccepted);
    } else if (value == GDPRConsentState::Declined) {
        engine::Prefs::SetInt(GDPR_CONSENT_GIVEN_STRING, kStoredDeclined);
    }
}

bool MobileAdNetwork::IncentivizedLoaded() {
    return engine::AdSdk::Current().IsLoaded(engine::AdType::RewardedVideo);
}

bool MobileAdNetwork::InterstitialLoaded() {
    return engine::AdSdk::Current().IsLoaded(engine::AdType::Interstitial);
}

void MobileAdNetwork::Init() {
    if (GDPRConsent() != GDPRConsentState::Undetermined) {
        InitializeAd();
        return;
    }
    engine::SceneObject* dialog = engine::Instantiate(GDPRConsentWindow);
    if (!dialog) {
        engine::Log::Error(
            "MobileAdNetwork: the consent dialog template is not set; adverts "
            "stay off until there is an answer");
        return;
    }
    // The namespace is needed: inside this class, plain GDPRConsent names the member function.
    auto* consent = dialog->GetComponent<vantry::GDPRConsent>();
    if (!consent) {
        engine::Log::Error(
            "MobileAdNetwork: the consent dialog '{}' has no GDPRConsent on its root",
            GDPRConsentWindow.Name());
        return;
    }
    consent->Init(this);
}

// Runs after a refusal too, then with the consent flag false. It can run more than once, since
// each answer in a dialog calls it again.
void MobileAdNetwork::InitializeAd() {
    engine::AdSdk& sdk = engine::AdSdk::Current();
    sdk.Initialize(AD_APP_KEY_ANDROID, engine::AdType::Interstitial | engine::AdType::RewardedVideo,
                   GDPRConsent() == GDPRConsentState::Accepted);
    sdk.SetRewardedVideoListener(this);
}

void MobileAdNetwork::ShowInterstitial() {
    engine::AdSdk::Current().Show(engine::AdType::Interstitial);
}

void MobileAdNetwork::ShowIncentivized() {
    // A development build raises the reward event at once and never asks the SDK for a video.
    if (engine::BuildInfo::IsDevelopmentBuild()) {
        Instance()->userWatchedRewardedVideo.Raise();
        return;
    }
    engine::AdSdk::Current().Show(engine::AdType::RewardedVideo);
}

void MobileAdNetwork::ShowTestscreen() {
    engine::AdSdk::Current().ShowTestScreen();
}

void MobileAdNetwork::OnRewardedVideoLoaded(bool) {}
void MobileAdNetwork::OnRewardedVideoFailedToLoad() {}
void MobileAdNetwork::OnRewardedVideoShowFailed() {}
void MobileAdNetwork::OnRewardedVideoShown() {}

// The amount and name the SDK reports are ignored; listeners learn only that a video was finished.
void MobileAdNetwork::OnRewardedVideoFinished(double, const std::string&) {
    userWatchedRewardedVideo.Raise();
}

void MobileAdNetwork::OnRewardedVideoClosed(bool) {}
void MobileAdNetwork::OnRewardedVideoExpired() {}
void MobileAdNetwork::OnRewardedVideoClicked() {}

}  // namespace vantry
