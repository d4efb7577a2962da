#pragma once

#include "engine/core/Object.h"

class AdBreakScreen;
class GameMessage;
class GDPRConsentPages;
class PauseState;
class Tutorial;

namespace vantry::bot {

// What is on the screen over the game, as the bot answers it.
enum class ScreenState {
    Play,     // nothing in the way: the bot plays
    Waiting,  // something it must wait for (an advert that cannot be closed yet, a count-down)
    Tapped,   // it tapped something this frame (at most one tap a frame, as a thumb would)
};

// The bot's eyes for the windows over the game and its thumb on their buttons. In order of
// what lies on top: the advertising SDK's card (closed as soon as its close button shows), the
// consent dialog (answered "no", then its page closed), the ad break's count-down (waited
// out), the message window (each page closed), the pause screen (continued); and the
// tutorial's next-step button, tapped whenever it shows. Every tap goes through the pointer
// dispatch (BotPointer), never by calling the game.
class BotScreen {
public:
    // Looks for the mission's windows in the active scene; call after the mission scene loaded.
    void FindWindows();
    ScreenState Answer();

    int Taps() const { return taps_; }

private:
    ScreenState AnswerAdvert();
    ScreenState AnswerConsent();
    ScreenState Tapped();

    engine::Ref<GameMessage> message_;
    engine::Ref<AdBreakScreen> adBreak_;
    engine::Ref<PauseState> pause_;
    engine::Ref<Tutorial> tutorial_;
    engine::Ref<GDPRConsentPages> consent_;
    int framesToConsentSearch_ = 0;
    int taps_ = 0;
};

}  // namespace vantry::bot
