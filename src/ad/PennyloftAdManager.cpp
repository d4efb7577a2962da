/*
 * Turns messages from the host page and seconds of play into advert breaks. ReceiveHostMessage
 * routes the page's calls, while Update feeds OneSecondTick; either path can freeze time and
 * audio, and Resume undoes both. Options must come first: until ApplyOptions has parsed a set,
 * GetAd and Update return at once.
 */
#include "ad/PennyloftAdManager.h"

#include <cmath>
#include <string>

#include "ad/GameOptions.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Uri.h"

namespace vantry {

void PennyloftAdManager::Awake() {
    if (_instance) {
        engine::Destroy(GetSceneObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(GetSceneObject());
}

void PennyloftAdManager::ApplyOptions(std::string_view optionsFromFile) {
    const std::optional<GameOptions> options =
        GameOptions::FromJson(engine::UriUnescape(optionsFromFile));
    if (!options) return;
    ShowAdEveryNEvent = options->frequency;
    AdInterval = options->timer;
    optionsApplied = true;
    // GetAd takes the ad-free span from the registered manager, so that value is written there.
    if (engine::Ref<PennyloftAdManager> registered = Instance()) {
        registered->ShowAdEveryNEvent = options->frequency;
        registered->AdInterval = options->timer;
        registered->AdFreeInterval = options->AdFreeInterval;
        registered->optionsApplied = true;
    }
}

void PennyloftAdManager::GetAd() {
    if (!optionsApplied) return;
    engine::Ref<PennyloftAdManager> registered = Instance();
    const std::int32_t adFree = registered ? registered->AdFreeInterval : AdFreeInterval;
    // The bound is inclusive: with AdFreeInterval 30, an event at second 30 is dropped and one at
    // 31 counts.
    if (seconds <= adFree) return;
    ++adsCounter;
    // The test for a positive frequency also keeps the modulo from dividing by zero. With 5, an
    // event that brings the counter to 5 or 10 starts a break.
    if (ShowAdEveryNEvent > 0 && adsCounter % ShowAdEveryNEvent == 0) EnterAdState();
}

void PennyloftAdManager::Resume() {
    ExitAdState();
}

bool PennyloftAdManager::ReceiveHostMessage(std::string_view method, std::string_view argument) {
    if (method == "ApplyOptions") {
        ApplyOptions(argument);
    } else if (method == "GetAd") {
        GetAd();
    } else if (method == "Resume") {
        Resume();
    } else {
        return false;
    }
    return true;
}

void PennyloftAdManager::Update() {
    if (!optionsApplied || !canIncrement) return;
    const double clock = engine::Time::TimeAsDouble();
    if (clock < nextUpdate) return;
    // Schedules the next whole second. At clock 7.4 that is 8; if a slow frame then lands on 9.2,
    // one tick is counted and the next waits for 10.
    nextUpdate = static_cast<std::int32_t>(std::floor(clock)) + 1;
    OneSecondTick();
}

void PennyloftAdManager::OneSecondTick() {
    ++seconds;
    if (AdInterval <= 0) return;
    if (isShowing) return;
    if (seconds % AdInterval == 0) {
        // Stops Update from counting until ExitAdState sets it again.
        canIncrement = false;
        isShowing = true;
        ++adsCounter;
        engine::Time::SetTimeScale(0.0f);
        engine::AudioListener::SetPause(true);
    }
}

void PennyloftAdManager::EnterAdState() {
    isShowing = true;
    engine::Time::SetTimeScale(0.0f);
    engine::AudioListener::SetPause(true);
}

void PennyloftAdManager::ExitAdState() {
    isShowing = false;
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::SetPause(false);
    canIncrement = true;
}

}  // namespace vantry
