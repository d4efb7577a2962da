#pragma once

#include <cstdint>
#include <string_view>

#include "engine/ads/HostPage.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace vantry {

// The game's side of a web portal's adverts. The host page shows the adverts and keeps its own
// schedule; it sends this manager its pacing options (ApplyOptions), reports game events
// (GetAd) and ends each advert break (Resume). The manager counts events and seconds of play
// and, when an advert is due, freezes the game (time scale 0) and pauses all audio until the
// page resumes it. Nothing is paced before the first options arrive. No part of the game calls
// it; the page reaches it through engine::HostPage by its object's name.
//
// A frequency of 0 or less turns event-driven breaks off (events are still counted); a timer of
// 0 or less turns timed breaks off.
class PennyloftAdManager final : public engine::Behaviour, public engine::IHostPageReceiver {
public:
    // The registered manager: the first one created; later copies remove their own object.
    static engine::Ref<PennyloftAdManager> Instance() { return _instance; }

    // `optionsFromFile`: URI-escaped JSON text of GameOptions. Text that does not parse keeps
    // the previous values.
    void ApplyOptions(std::string_view optionsFromFile);
    // One game event; the ShowAdEveryNEvent-th counted one starts a break. Events in the first
    // AdFreeInterval seconds of play are not counted. Counted during a break too.
    void GetAd();
    // Ends a break: time scale 1 (not any earlier value), audio on, seconds counted again.
    void Resume();

    // "ApplyOptions" (the options text), "GetAd", "Resume".
    bool ReceiveHostMessage(std::string_view method, std::string_view argument) override;

    // State, for tools and tests.
    std::int32_t AdsCounter() const { return adsCounter; }
    std::int32_t Seconds() const { return seconds; }
    bool IsShowing() const { return isShowing; }
    std::int32_t AdIntervalSeconds() const { return AdInterval; }
    std::int32_t AdFreeIntervalSeconds() const { return AdFreeInterval; }
    std::int32_t EventsPerAd() const { return ShowAdEveryNEvent; }

protected:
    void Awake() override;
    // Counts whole seconds of the game clock, so a frozen game counts none.
    void Update() override;

private:
    void EnterAdState();
    void ExitAdState();
    void OneSecondTick();

    inline static engine::Ref<PennyloftAdManager> _instance;

    std::int32_t adsCounter = 0;  // counted events plus timed breaks
    std::int32_t AdInterval = 0;
    std::int32_t AdFreeInterval = 0;
    std::int32_t ShowAdEveryNEvent = 5;
    bool isShowing = false;
    std::int32_t seconds = 0;
    bool canIncrement = true;
    std::int32_t nextUpdate = 1;  // game-clock second at which the next one is counted
    bool optionsApplied = false;
};

}  // namespace vantry
