#pragma once

#include "engine/core/Object.h"

namespace vantry {

class AdBreakScreen;
class GameMessage;
class GameOverState;
class GameStateFinish;
class PauseState;
class Tutorial;

}  // namespace vantry

namespace vantry::bot {

// What is on the screen over the game, as the bot answers it.
enum class ScreenState {
    Play,     // nothing in the way: the bot plays
    Waiting,  // something it must wait for (an advert that cannot be closed yet, a count-down)
    Tapped,   // it tapped something this frame (at most one tap a frame, as a thumb would)
};

// Which way out of a finished mission the bot takes.
enum class WayOut { Next, Menu };

// The bot's eyes for the windows over the game and its thumb on their buttons. Every tap goes
// through the pointer dispatch (BotPointer), never by calling the game, and every button is
// found by what the screen's scene data binds to it, not by its place or its label.
class BotScreen {
public:
    // Over any scene, in order of what lies on top: the advertising SDK's card (closed as soon
    // as its close button shows) and the consent dialog (answered "no", then its page closed).
    ScreenState AnswerOverlays();

    // Looks for the mission's windows in the active scene; call once the mission scene loaded.
    void FindWindows();
    // The win or the loss screen is up.
    bool EndShown() const;
    // Taps the win screen's Next (or Menu, when `way` says so or there is no next mission) or
    // the loss screen's Menu.
    ScreenState AnswerEnd(WayOut way);
    // The mission's windows during play: the ad break's count-down (waited out), the message
    // window (each page closed), the pause screen (continued), and the tutorial's next-step
    // button, tapped whenever it shows.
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
    engine::Ref<GameStateFinish> finish_;
    engine::Ref<GameOverState> gameOver_;
    int taps_ = 0;
};

}  // namespace vantry::bot
