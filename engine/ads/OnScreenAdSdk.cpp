/*
 * Simulates an advertising network inside the engine: adverts load on timers, fail at set rates,
 * and appear as cards over a held game. Each advert type has a slot that goes from Idle to
 * Loading, then to Loaded or Failed; Show moves a loaded slot to Showing, and CloseCard starts its
 * next load. FrameBegin drives all of it, advancing both slots, then the card, then the test
 * screen. One card at most is up at a time, and the time scale and audio state saved when it opens
 * are restored when it closes.
 */
#include "engine/ads/OnScreenAdSdk.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/ads/RewardedVideoListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// The game's handlers run inside the SDK's frame step; one that fails must not take the frame
// down, as with a behaviour's own steps.
template <class Fn>
void Tell(IRewardedVideoListener* listener, const char* what, Fn&& fn) {
    // No listener is a normal case: the advert runs the same and the event is dropped.
    if (!listener) return;
    try {
        fn(*listener);
    } catch (const std::exception& e) {
        Log::Error("advertising SDK: the rewarded-video listener failed in {}: {}", what, e.what());
    }
}

std::string TypesText(AdTypes types) {
    if (Has(types, AdType::Interstitial) && Has(types, AdType::RewardedVideo)) {
        return "interstitial, rewarded video";
    }
    if (Has(types, AdType::Interstitial)) return "interstitial";
    if (Has(types, AdType::RewardedVideo)) return "rewarded video";
    return "none";
}

// Rounds up, so 4.2 shows 5 and the count reaches 0 only at the end. Taking off 0.0001 first keeps
// float error from showing an extra second: 3.00005 gives 3, not 4. Times already past give 0.
int WholeSecondsLeft(float seconds) {
    return std::max(0, static_cast<int>(std::ceil(seconds - 1e-4f)));
}

}  // namespace

// These rates leave about three loads in four to succeed; the same seed repeats the same run of
// outcomes.
OnScreenAdSdkSettings GameAdSdkSettings(std::uint32_t seed) {
    OnScreenAdSdkSettings settings;
    settings.noFillRate = 0.2f;
    settings.timeoutRate = 0.05f;
    settings.seed = seed;
    return settings;
}

OnScreenAdSdk::OnScreenAdSdk(OnScreenAdSdkSettings settings)
    : settings_(std::move(settings)), draws_(settings_.seed) {
    settings_.noFillRate = std::clamp(settings_.noFillRate, 0.0f, 1.0f);
    // The two rates share one draw, so together they may not pass 1: a no-fill rate of 0.8 with a
    // timeout rate of 0.5 cuts the latter to 0.2.
    settings_.timeoutRate = std::clamp(settings_.timeoutRate, 0.0f, 1.0f - settings_.noFillRate);
}

OnScreenAdSdk::~OnScreenAdSdk() = default;

void OnScreenAdSdk::Initialize(std::string_view appKey, AdTypes types, bool consent) {
    initialized_ = true;
    consent_ = consent;
    hasAppKey_ = !appKey.empty();
    maskedAppKey_ = MaskAppKey(appKey);
    // Types add up over calls, while the key and the consent are replaced by the latest ones.
    types_ |= types;
    Log::Info("advertising SDK initialised: app key {}, adverts: {}, personalised: {}",
              hasAppKey_ ? maskedAppKey_ : std::string("(none)"), TypesText(types),
              consent ? "yes" : "no");
    if (!hasAppKey_) Log::Warning("advertising SDK: no app key is set, so no advert will load");
    for (AdType type : {AdType::Interstitial, AdType::RewardedVideo}) {
        Slot& slot = SlotFor(type);
        // Looks at the types named in this call only. A slot that is loading, loaded or on screen
        // is left alone; a failed one restarts at once instead of waiting for its retry.
        if (Has(types, type) && (slot.state == SlotState::Idle || slot.state == SlotState::Failed))
            StartLoading(slot);
    }
}

bool OnScreenAdSdk::IsLoaded(AdType type) const {
    return SlotFor(type).state == SlotState::Loaded;
}

bool OnScreenAdSdk::Show(AdType type) {
    Slot& slot = SlotFor(type);
    const bool rewarded = type == AdType::RewardedVideo;
    // Refusing while a card is up also protects the values HoldGame saved: a second hold would
    // save the stopped clock as the one to restore.
    if (!initialized_ || card_ || slot.state != SlotState::Loaded) {
        Log::Info("advertising SDK: no {} to show ({})", TypesText(static_cast<AdTypes>(type)),
                  card_ ? "another advert is on screen" : StateName(slot.state));
        if (rewarded) {
            Tell(Listener(), "show failed", [](auto& l) { l.OnRewardedVideoShowFailed(); });
        }
        return false;
    }
    slot.state = SlotState::Showing;
    // Counted before the card is built, so the first card gets serial 1 and each later one a new
    // picture.
    ++shownCount_;
    AdvertCard::Callbacks callbacks;
    callbacks.closeClicked = [this] { CloseCard(); };
    callbacks.pictureClicked = [this, rewarded] {
        if (rewarded) Tell(Listener(), "clicked", [](auto& l) { l.OnRewardedVideoClicked(); });
    };
    card_ =
        std::make_unique<AdvertCard>(type, shownCount_, settings_.sortOrder, std::move(callbacks));
    cardSeconds_ = 0.0f;
    cardFinished_ = false;
    HoldGame();
    // Sets the count-down and hides or shows the close button now, without waiting for the next
    // FrameBegin.
    RefreshCard();
    if (rewarded) Tell(Listener(), "shown", [](auto& l) { l.OnRewardedVideoShown(); });
    return true;
}

void OnScreenAdSdk::SetRewardedVideoListener(Ref<IRewardedVideoListener> listener) {
    listener_ = std::move(listener);
}

void OnScreenAdSdk::ShowTestScreen() {
    if (testScreen_ && testScreen_->IsOnScreen()) return;
    // One above the advert's sort order, so the diagnostics can be opened over a running advert.
    testScreen_ = std::make_unique<AdTestScreen>(settings_.sortOrder + 1, [this] {
        // Only dismisses; the next FrameBegin finds the screen gone and frees the object.
        if (testScreen_) testScreen_->Dismiss();
    });
    testScreen_->SetLines(StateLines());
}

std::string OnScreenAdSdk::PrivacyPolicyUrl() const {
    return "https://ads.vantry.org/privacy";
}

void OnScreenAdSdk::FrameBegin(float realDeltaTime) {
    // Real time is needed because HoldGame sets the time scale to 0, which would freeze a
    // count-down run on game time. A negative step counts as 0.
    const float dt = std::max(0.0f, realDeltaTime);
    AdvanceSlot(AdType::Interstitial, dt);
    AdvanceSlot(AdType::RewardedVideo, dt);
    AdvanceCard(dt);
    if (testScreen_) {
        if (testScreen_->IsOnScreen()) {
            testScreen_->SetLines(StateLines());
        } else {
            testScreen_.reset();
        }
    }
}

std::vector<std::string> OnScreenAdSdk::StateLines() const {
    return {
        std::string("Initialised: ") + (initialized_ ? "yes" : "no"),
        "App key: " + (hasAppKey_ ? maskedAppKey_ : std::string("none")),
        std::string("Personalised adverts: ") + (consent_ ? "allowed" : "not allowed"),
        "Advert types: " + TypesText(types_),
        std::string("Interstitial: ") + StateName(interstitial_.state),
        std::string("Rewarded video: ") + StateName(rewarded_.state),
        "Failed loads: " + std::to_string(failedLoads_),
        std::string("Rewarded-video listener: ") + (listener_ ? "registered" : "none"),
        "Adverts shown: " + std::to_string(shownCount_),
    };
}

const char* OnScreenAdSdk::StateName(SlotState state) {
    switch (state) {
        case SlotState::Idle:
            return "not requested";
        case SlotState::Loading:
            return "loading";
        case SlotState::Loaded:
            return "loaded";
        case SlotState::Failed:
            return "failed to load";
        case SlotState::Showing:
            return "on screen";
    }
    return "?";
}

void OnScreenAdSdk::StartLoading(Slot& slot) {
    slot.state = SlotState::Loading;
    slot.seconds = settings_.loadSeconds;
    slot.outcome = LoadOutcome::Fill;
    // Without a key the load still takes its time and then fails in AdvanceSlot. Leaving before
    // the draw keeps such loads from using up the seeded sequence.
    if (!hasAppKey_) return;
    // 24 bits of the draw, mapped by hand: the standard distributions differ between libraries.
    const float draw = static_cast<float>(draws_() >> 8) / 16777216.0f;
    // The draw lies in [0, 1). With rates 0.2 and 0.05, a draw of 0.1 is no fill, 0.22 is no
    // answer, and 0.25 or more fills.
    if (draw < settings_.noFillRate) {
        slot.outcome = LoadOutcome::NoFill;
    } else if (draw < settings_.noFillRate + settings_.timeoutRate) {
        slot.outcome = LoadOutcome::NoAnswer;
        // A load without an answer fails only after the timeout, and never sooner than a normal
        // load would end.
        slot.seconds = std::max(settings_.loadSeconds, settings_.loadTimeoutSeconds);
    }
}

void OnScreenAdSdk::FailLoad(AdType type, const char* why) {
    Slot& slot = SlotFor(type);
    slot.state = SlotState::Failed;
    // Without an app key no retry can fill; otherwise the network is asked again later.
    slot.seconds = hasAppKey_ ? std::max(0.0f, settings_.retrySeconds) : -1.0f;
    ++failedLoads_;
    Log::Info("advertising SDK: {} failed to load: {}", TypesText(static_cast<AdTypes>(type)), why);
    if (type == AdType::RewardedVideo)
        Tell(Listener(), "failed to load", [](auto& l) { l.OnRewardedVideoFailedToLoad(); });
}

// The meaning of slot.seconds depends on the state: time left while Loading, age while Loaded, and
// wait before a retry while Failed. A Showing slot is not touched here; CloseCard moves it on.
void OnScreenAdSdk::AdvanceSlot(AdType type, float dt) {
    Slot& slot = SlotFor(type);
    const bool rewarded = type == AdType::RewardedVideo;
    if (slot.state == SlotState::Loading) {
        slot.seconds -= dt;
        if (slot.seconds > 0.0f) return;
        // The key is checked when the load ends, so one supplied by a second Initialize during a
        // keyless load lets that load fill.
        if (!hasAppKey_) return FailLoad(type, "no app key");
        if (slot.outcome == LoadOutcome::NoFill) return FailLoad(type, "no fill");
        if (slot.outcome == LoadOutcome::NoAnswer) return FailLoad(type, "timed out");
        slot.state = SlotState::Loaded;
        slot.seconds = 0.0f;
        if (rewarded) Tell(Listener(), "loaded", [](auto& l) { l.OnRewardedVideoLoaded(false); });
    } else if (slot.state == SlotState::Loaded) {
        slot.seconds += dt;
        if (slot.seconds < settings_.expireSeconds) return;
        // Reloads before telling the listener, so IsLoaded is already false when the handler asks.
        StartLoading(slot);
        if (rewarded) Tell(Listener(), "expired", [](auto& l) { l.OnRewardedVideoExpired(); });
    } else if (slot.state == SlotState::Failed && slot.seconds >= 0.0f) {
        slot.seconds -= dt;
        if (slot.seconds <= 0.0f) StartLoading(slot);
    }
}

void OnScreenAdSdk::AdvanceCard(float dt) {
    if (!card_) return;
    // Checked before any timing, so a card destroyed from elsewhere can no longer earn a reward,
    // and the game does not stay held.
    if (!card_->IsOnScreen()) {
        // Someone destroyed the card's objects: the advert is over, as if closed now.
        CloseCard();
        return;
    }
    cardSeconds_ += dt;
    if (card_->Type() == AdType::RewardedVideo && !cardFinished_ &&
        cardSeconds_ >= settings_.rewardedVideoSeconds) {
        // Set before the listener is told, so the reward is reported once per card even if the
        // handler throws.
        cardFinished_ = true;
        Tell(Listener(), "finished", [this](auto& l) {
            l.OnRewardedVideoFinished(settings_.rewardAmount, settings_.rewardName);
        });
    }
    RefreshCard();
}

void OnScreenAdSdk::RefreshCard() {
    if (!card_) return;
    if (card_->Type() == AdType::RewardedVideo) {
        const std::string line =
            cardFinished_ ? std::string("Reward earned")
                          : "Reward in " + std::to_string(WholeSecondsLeft(
                                               settings_.rewardedVideoSeconds - cardSeconds_));
        // Closing can be allowed before the reward is earned, when rewardedCloseAfter is shorter
        // than the video; the listener then hears of a close with finished false.
        card_->Refresh(line, cardFinished_ || cardSeconds_ >= settings_.rewardedCloseAfter);
    } else {
        const float left = settings_.interstitialCloseAfter - cardSeconds_;
        // At zero the line turns empty, which hides the strip, and the close button appears in the
        // same call.
        card_->Refresh(left > 0.0f ? "Close in " + std::to_string(WholeSecondsLeft(left)) : "",
                       left <= 0.0f);
    }
}

// Type and result are copied first because the card is gone by the time they are needed. The
// listener hears last, when the game is released, the slot is loading again and card_ is empty, so
// its handler may show another advert that is loaded.
void OnScreenAdSdk::CloseCard() {
    if (!card_) return;
    const AdType type = card_->Type();
    const bool finished = cardFinished_;
    card_->Dismiss();
    card_.reset();
    ReleaseGame();
    StartLoading(SlotFor(type));
    if (type == AdType::RewardedVideo) {
        Tell(Listener(), "closed", [finished](auto& l) { l.OnRewardedVideoClosed(finished); });
    }
}

void OnScreenAdSdk::HoldGame() {
    // Saves the scale instead of assuming 1, so a game that was already paused or slowed comes
    // back the same way; the audio pause is kept likewise.
    heldTimeScale_ = Time::TimeScale();
    Time::SetTimeScale(0.0f);
    if (AudioSystem* audio = AudioSystem::Find()) {
        heldAudioPaused_ = audio->ListenerPaused();
        audio->SetListenerPaused(true);
    }
}

void OnScreenAdSdk::ReleaseGame() {
    Time::SetTimeScale(heldTimeScale_);
    if (AudioSystem* audio = AudioSystem::Find()) audio->SetListenerPaused(heldAudioPaused_);
}

}  // namespace engine
