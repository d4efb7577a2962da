#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/ads/AdSdk.h"
#include "engine/ads/AdTestScreen.h"
#include "engine/ads/AdvertCard.h"
#include "engine/core/System.h"

namespace engine {

// The timing of the on-screen SDK, in seconds of real time (adverts ignore the time scale).
struct OnScreenAdSdkSettings {
    // From a request (initialisation, or the end of the previous advert of that kind) until the
    // advert is loaded.
    float loadSeconds = 1.5f;
    // An interstitial can be closed after this long.
    float interstitialCloseAfter = 3.0f;
    // A rewarded video's length; watched this long, it is finished and pays.
    float rewardedVideoSeconds = 15.0f;
    // A rewarded video can be skipped (closed unfinished, paying nothing) after this long.
    float rewardedCloseAfter = 5.0f;
    // A loaded advert left unshown this long expires and loads again.
    float expireSeconds = 3600.0f;
    // The adverts' canvases sort above every canvas of the game.
    int sortOrder = 30000;
    // What the finished callback reports; the game decides its own reward.
    double rewardAmount = 1.0;
    std::string rewardName = "reward";

    // A real network does not always have an advert: a share of loads ends in "no fill" after
    // the load time, and a share gets no answer and fails when `loadTimeoutSeconds` run out.
    // A failed load is asked again after `retrySeconds`. The draws come from the SDK's own
    // stream, started from `seed`, so a seeded run meets the same failures. Rates are clamped
    // to [0, 1]; both 0 (the default) make every load fill.
    float noFillRate = 0.0f;
    float timeoutRate = 0.0f;
    float loadTimeoutSeconds = 8.0f;
    float retrySeconds = 4.0f;
    std::uint32_t seed = 1;
};

// The settings the game runs with outside tests: about one load in five comes back with no
// fill and one in twenty hangs until it times out, so the game's "no advert" paths are played.
OnScreenAdSdkSettings GameAdSdkSettings(std::uint32_t seed);

// The advertising SDK of desktop builds: a stand-in for the phone SDK that behaves like one.
// After Initialize, each requested kind of advert loads after `loadSeconds`. Showing one puts
// an AdvertCard over the screen and holds the game as a phone does while an advert covers it:
// the time scale goes to 0 and audio pauses, and both come back as they were when the card
// closes. A rewarded video counts down its length; at the end it reports finished, then closed
// when the player closes it; closed early it reports closed only. Loads fail now and then as the
// settings say and are retried; an empty app key initialises but every load fails, for good.
// Clock: the real frame time given to FrameBegin.
class OnScreenAdSdk final : public System, public AdSdk {
public:
    explicit OnScreenAdSdk(OnScreenAdSdkSettings settings = {});
    ~OnScreenAdSdk() override;

    void Initialize(std::string_view appKey, AdTypes types, bool consent) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsLoaded(AdType type) const override;
    bool Show(AdType type) override;
    void SetRewardedVideoListener(Ref<IRewardedVideoListener> listener) override;
    void ShowTestScreen() override;
    std::string PrivacyPolicyUrl() const override;

    void FrameBegin(float realDeltaTime) override;

    const OnScreenAdSdkSettings& Settings() const { return settings_; }
    bool Consent() const { return consent_; }
    // The advert on screen, or null.
    const AdvertCard* Card() const { return card_.get(); }
    // The test screen, or null when closed.
    const AdTestScreen* TestScreen() const { return testScreen_.get(); }
    // What the test screen shows, one fact a line.
    std::vector<std::string> StateLines() const;

private:
    enum class SlotState { Idle, Loading, Loaded, Failed, Showing };
    enum class LoadOutcome { Fill, NoFill, NoAnswer };
    struct Slot {
        SlotState state = SlotState::Idle;
        // Loading: until the answer; Loaded: since loaded; Failed: until the retry (< 0: none)
        float seconds = 0.0f;
        LoadOutcome outcome = LoadOutcome::Fill;  // of the load under way
    };
    Slot& SlotFor(AdType type) { return type == AdType::Interstitial ? interstitial_ : rewarded_; }
    const Slot& SlotFor(AdType type) const {
        return type == AdType::Interstitial ? interstitial_ : rewarded_;
    }
    static const char* StateName(SlotState state);
    void StartLoading(Slot& slot);
    void FailLoad(AdType type, const char* why);
    void AdvanceSlot(AdType type, float dt);
    void AdvanceCard(float dt);
    void RefreshCard();
    void CloseCard();
    void HoldGame();
    void ReleaseGame();
    IRewardedVideoListener* Listener() const { return listener_.Get(); }

    OnScreenAdSdkSettings settings_;
    bool initialized_ = false;
    bool consent_ = false;
    bool hasAppKey_ = false;
    std::string maskedAppKey_;
    AdTypes types_ = 0;
    Slot interstitial_;
    Slot rewarded_;
    std::mt19937 draws_;
    int failedLoads_ = 0;
    Ref<IRewardedVideoListener> listener_;

    std::unique_ptr<AdvertCard> card_;
    float cardSeconds_ = 0.0f;
    bool cardFinished_ = false;
    int shownCount_ = 0;
    float heldTimeScale_ = 1.0f;
    bool heldAudioPaused_ = false;

    std::unique_ptr<AdTestScreen> testScreen_;
};

}  // namespace engine
