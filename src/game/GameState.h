#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace vantry {

class GameMessage;
class HUDController;
class Player;
class ItemController;
class AdBreakScreen;
class Tutorial;
class Level;

// How a play ended: the first of a win and a loss decides it.
enum class PlayEnd { None, Won, HeroDied, TimeUp };

// The hub of one played mission. It takes the current mission from the catalogue, lets it
// listen, and relays what the actors report as events; it keeps the score but no goal logic,
// pays nothing and stores nothing. Every actor reaches it through `instance`.
class GameState : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<GameMessage> gameMessage;
    engine::Ref<HUDController> hud;
    engine::Ref<Player> player;
    engine::Ref<ItemController> itemController;
    engine::Ref<engine::SceneObject> speedButtonGameobj;
    engine::Ref<AdBreakScreen> adBreak;
    engine::Ref<Tutorial> tutorial;

    // The game state of the mission being played.
    inline static engine::Ref<GameState> instance;

    engine::Event<> Win;
    engine::Event<> Lose;
    // Points of one report, already multiplied.
    engine::Event<int> ScoresChanged;
    // The new total score of the play.
    engine::Event<int> LevelScoresChanged;
    engine::Event<> BotKill;
    engine::Event<> CarDestroyed;
    engine::Event<> CoinPicked;

    // Applied to every report; set by the hero's upgrades before the first frame.
    float scoresMultilplier = 1.0f;
    engine::Ref<Level> currentLevel;

    int Scores() const { return scores; }
    // The first of Win and Lose raised in this play (the events themselves are raised on every
    // report): the win and loss screens act only on the end that came first, so a play ends
    // once even when the last coin and a fatal hit come in one step.
    PlayEnd End() const { return end; }
    // Stores first, then raises LevelScoresChanged with the new total.
    void SetScores(int value);

    // Raises ScoresChanged with trunc(scoresMultilplier × scores).
    void AddScores(int scores);
    void GotCoin();
    void AddBotKilled();
    void AddCarDestroyed();
    void CharDied();
    void TimeIsUp();
    // Raises Win, then logs "Level Finished"; on every call.
    void LevelFinished();
    void StartTimer(float time);
    // Makes the hero fly one frame later with 600 s of jetpack time.
    void ActivateJetpack();
    void StartTutorial();
    void ShowInterstitialMobileAd();

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine EnableFlyAfterOneFrame();
    int scores = 0;
    PlayEnd end = PlayEnd::None;
};

}  // namespace vantry
