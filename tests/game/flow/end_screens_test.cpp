/*
 * Ends or pauses plays of a ten-mission catalogue and checks what the screens then show, pay, save
 * and block. Tests go through Play, which leaves a mission running with its opening message
 * closed, and then call the game state's end methods or click buttons. The mission scenes and the
 * menu are registered as scenes holding one named root object, so finding that name after
 * FinishLoad tells which scene was loaded. The global time scale tells a stopped game, 0, from a
 * running one, 1.
 */
#include <fmt/format.h>

#include <filesystem>

#include "ad/RewardVideoButton.h"
#include "data/MoneyData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameOverState.h"
#include "game/GameState.h"
#include "game/GameStateFinish.h"
#include "game/PauseState.h"
#include "game/levels/LevelData.h"
#include "game/levels/SceneLoader.h"
#include "support/MissionFixture.h"
#include "world/MapController.h"

namespace vantry::test {
namespace {

// Builds the catalogue as JSON text. Doubled braces are literal ones for fmt, and the first
// argument puts a comma before each entry except the first. Mission 4 pays 150 and the others 10,
// so a payout of 150 can only be that mission's own reward.
std::string TenMissions() {
    std::string list;
    for (int i = 0; i < 10; ++i) {
        list += fmt::format(R"({}{{"kind": "LevelKill", "name": "m{}", "sceneName": "mission{}",
            "description": ["p"], "reward": {}, "xpReward": 7, "needKills": 1}})",
                            i ? "," : "", i, i, i == 4 ? 150 : 10);
    }
    return R"({"missions": [)" + list + "]}";
}

class EndScreensTest : public MissionTest {
protected:
    EndScreensTest() {
        for (int i = 0; i < 10; ++i) {
            // The index is captured by value because the callback is kept for a later load, when
            // the loop variable no longer exists.
            GetEngine().Scenes().Register(fmt::format("mission{}", i), [i](engine::Scene& s) {
                s.CreateObject(fmt::format("Mission{}Root", i));
            });
        }
        GetEngine().Scenes().Register("menu", [](engine::Scene& s) { s.CreateObject("MenuRoot"); });
    }
    // The frame lets the built rig start before its opening message is closed; the tests rely on
    // the game running when this returns.
    void Play(int index) {
        Build(TenMissions(), index);
        StepFrames(1);
        CloseMessage();
    }
    std::string SaveFile() const {
        return engine::Paths::PersistentDataPath() + "/Vantry_game.dat";
    }
    // Steps until the loader has switched scenes (the loading screen belongs to the old scene).
    void FinishLoad() { StepFrames(3); }
};

TEST_F(EndScreensTest, AWinPaysRecordsAndSavesAndAVideoPaysAgain) {
    Play(4);
    Ads().incentivizedLoaded = true;
    rig.state->SetScores(2300);
    const int before = Money().Money();
    // With any earlier save gone, finding the file after the win proves that the win itself wrote
    // it.
    std::filesystem::remove(SaveFile());
    rig.state->LevelFinished();
    GameStateFinish& win = *rig.finish;
    EXPECT_TRUE(win.winMenu->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(win.moneyText->GetText(), "150");
    EXPECT_EQ(win.scoresText->GetText(), "2300");
    EXPECT_EQ(win.xpText->GetText(), "7");
    EXPECT_EQ(Money().Money(), before + 150);
    EXPECT_TRUE(Catalogue()[4]->completed);
    // A win opens just the mission that follows: 5 after 4, while 6 stays shut.
    EXPECT_TRUE(Catalogue()[5]->opened);
    EXPECT_FALSE(Catalogue()[6]->opened);
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    EXPECT_TRUE(win.nextLevelButton->GetSceneObject().ActiveSelf());

    StepFrames(1);  // the reward button takes its network state
    win.doubleRewardButton->GetComponent<engine::Button>()->onClick.Invoke();
    // Raising the event plays the part of the ad network reporting a finished video. The reward is
    // then paid a second time, 150 + 150 = 300, and the button goes away so it cannot be claimed
    // again.
    Ads().watched.Raise();
    EXPECT_EQ(Money().Money(), before + 300);
    EXPECT_EQ(win.moneyText->GetText(), "300");
    EXPECT_FALSE(win.doubleRewardButton->GetSceneObject().ActiveSelf());
}

TEST_F(EndScreensTest, TheNextMissionButtonMovesOnAndLoadsItsScene) {
    Play(4);
    rig.state->LevelFinished();
    Click(*rig.finish->nextLevelButton);
    // The catalogue moves on at the click itself, before the scene has been switched, and the time
    // scale is back at 1 by then too.
    EXPECT_EQ(Catalogue().CurrentLevelIndex(), 5);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    FinishLoad();
    EXPECT_NE(engine::FindObject("Mission5Root"), nullptr);
}

// Index 9 is the end of the catalogue, so there is nothing to move on to. The mission must still
// be marked completed.
TEST_F(EndScreensTest, WinningTheLastMissionHidesTheNextButton) {
    Play(9);
    rig.state->LevelFinished();
    EXPECT_FALSE(rig.finish->nextLevelButton->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Catalogue()[9]->completed);
    rig.finish->nextLevelButton->onClick.Invoke();  // hidden, and without a next mission inert
    EXPECT_EQ(Catalogue().CurrentLevelIndex(), 9);
}

TEST_F(EndScreensTest, LosingTwiceShowsTheLossScreenOnceAndStoresNothing) {
    Play(2);
    // Removed first so that the file's absence at the end shows that a loss writes no save.
    std::filesystem::remove(SaveFile());
    int shows = 0;
    engine::SceneObject& screen = *rig.gameOver->gameOverScreen;
    rig.state->CharDied();
    shows += screen.ActiveSelf();
    rig.state->CharDied();
    EXPECT_TRUE(rig.gameOver->active);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Catalogue()[2]->completed);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    Click(*rig.gameOver->restartButton);
    FinishLoad();
    // Restarting loads the scene of the mission that was lost, so the root is that of mission 2
    // and not of its successor.
    EXPECT_NE(engine::FindObject("Mission2Root"), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(EndScreensTest, ThePauseScreenPausesAndItsMenuButtonLeavesRunning) {
    Play(0);
    PauseState& pause = *rig.pause;
    Click(*pause.openPauseMenuButton);
    EXPECT_TRUE(pause.gamePauseScreen->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Click(*pause.continueButton2);
    EXPECT_FALSE(pause.gamePauseScreen->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // Paused a second time, because the menu button has to lead out of a stopped game and still
    // leave the time scale at 1 for the next scene.
    Click(*pause.openPauseMenuButton);
    Click(*pause.menuButton);
    EXPECT_TRUE(rig.sceneLoader->loading->ActiveSelf());
    FinishLoad();
    EXPECT_NE(engine::FindObject("MenuRoot"), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// The game state may report the goal several times, but the payment must follow only the first
// report: three reports here add 150, not 450.
TEST_F(EndScreensTest, APlayIsWonAndPaidOnceWhateverGoalEventsFollow) {
    Play(4);
    const int before = Money().Money();
    // Two goal events in one step, then more after the goal.
    rig.state->LevelFinished();
    rig.state->LevelFinished();
    StepFrames(2);
    rig.state->LevelFinished();
    EXPECT_EQ(Money().Money(), before + 150);
    EXPECT_EQ(rig.state->End(), PlayEnd::Won);
    // A fatal hit reported after the win does not bring up the loss screen over it.
    rig.state->CharDied();
    EXPECT_FALSE(rig.gameOver->gameOverScreen->ActiveSelf());
    EXPECT_TRUE(rig.finish->winMenu->ActiveSelf());
}

TEST_F(EndScreensTest, TheWinScreensScoreTakesThePointsThatArriveAfterTheWin) {
    Play(4);
    rig.state->SetScores(90);
    // A wreck counts towards the goal first, then brings its 10 points.
    rig.state->LevelFinished();
    EXPECT_EQ(rig.finish->scoresText->GetText(), "90");
    rig.state->AddScores(10);
    // Compared with the live total instead of a fixed 100, since the multiplier and the combo
    // count decide what 10 reported points are worth.
    EXPECT_EQ(rig.finish->scoresText->GetText(), std::to_string(rig.state->Scores()));
    EXPECT_GT(rig.state->Scores(), 90);
}

// The first click moves the mission from 4 to 5 and starts the load. If the second tap counted,
// the index would reach 6; if the menu click counted, the menu's root would turn up instead of
// mission 5's.
TEST_F(EndScreensTest, AWayOutIsTakenOnceEvenWhenTappedAgainWhileLoading) {
    Play(4);
    rig.state->LevelFinished();
    engine::Button& next = *rig.finish->nextLevelButton;
    Click(next);
    next.onClick.Invoke();  // a second tap, however it comes, while the loading screen is up
    Click(*rig.finish->menuButton);
    EXPECT_EQ(Catalogue().CurrentLevelIndex(), 5);
    EXPECT_TRUE(rig.sceneLoader->IsLoading());
    FinishLoad();
    EXPECT_NE(engine::FindObject("Mission5Root"), nullptr);
    EXPECT_EQ(engine::FindObject("MenuRoot"), nullptr);
}

TEST_F(EndScreensTest, NothingUnderTheWinOrLossScreenTakesInput) {
    // Added once, outside the loop, so both plays share one source of keys.
    auto& keys = InputService().AddSource<engine::ScriptedInput>();
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "win" : "loss");
        Play(4);
        if (won) {
            rig.state->LevelFinished();
        } else {
            rig.state->CharDied();
        }
        // Pause then continue would resume the world behind the screen: the pause and map
        // buttons are out of reach, by pointer and by key.
        Click(*rig.pauseButton);
        Click(*rig.map->openButton);
        // Each key is held for one frame and released for one, so every name arrives as a separate
        // press. A key that got through would open a screen or change the time scale, which the
        // checks below would catch.
        for (const char* key : {"Pause", "Cancel", "Map", "Speed"}) {
            keys.Press(key);
            StepFrames(1);
            keys.Release(key);
            StepFrames(1);
        }
        EXPECT_FALSE(rig.pause->gamePauseScreen->ActiveSelf());
        EXPECT_FALSE(rig.map->mapGameobject->ActiveSelf());
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        // The next pass builds its rig into the same scene, so this one has to be cleared first.
        ClearScene();
    }
}

// The first play ends by time and is then hit as well, and must keep the time text. The second
// ends by the hit alone, which shows that the other text does appear when it comes first.
TEST_F(EndScreensTest, TheLossScreenSaysWhyThePlayWasLost) {
    Play(2);
    rig.state->TimeIsUp();
    rig.state->CharDied();  // the first end decides
    EXPECT_EQ(rig.gameOver->reasonText->GetText(), "Time is up!");
    ClearScene();
    Play(2);
    rig.state->CharDied();
    EXPECT_EQ(rig.gameOver->reasonText->GetText(),
              "You fainted: cars and angry people took all your life.");
}

TEST_F(EndScreensTest, EscOrStartPausesAndTheSameKeysContinue) {
    auto& keys = InputService().AddSource<engine::ScriptedInput>();
    Play(0);
    // One full press and release, with a frame after each half so that the game sees both.
    auto tap = [&](const char* key) {
        keys.Press(key);
        StepFrames(1);
        keys.Release(key);
        StepFrames(1);
    };
    PauseState& pause = *rig.pause;
    for (const char* key : {"Cancel", "Pause"}) {
        SCOPED_TRACE(key);
        tap(key);  // one press opens, and does not also close
        EXPECT_TRUE(pause.gamePauseScreen->ActiveSelf());
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        // The same key closes the screen it opened, and leaves the game running for the next key's
        // turn.
        tap(key);
        EXPECT_FALSE(pause.gamePauseScreen->ActiveSelf());
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

}  // namespace
}  // namespace vantry::test
