#include <fmt/format.h>

#include <filesystem>

#include "ad/RewardVideoButton.h"
#include "data/MoneyData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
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

namespace vantry::test {
namespace {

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
            GetEngine().Scenes().Register(fmt::format("mission{}", i), [i](engine::Scene& s) {
                s.CreateObject(fmt::format("Mission{}Root", i));
            });
        }
        GetEngine().Scenes().Register("menu", [](engine::Scene& s) { s.CreateObject("MenuRoot"); });
    }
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
    EXPECT_TRUE(Catalogue()[5]->opened);
    EXPECT_FALSE(Catalogue()[6]->opened);
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    EXPECT_TRUE(win.nextLevelButton->GetSceneObject().ActiveSelf());

    StepFrames(1);  // the reward button takes its network state
    win.doubleRewardButton->GetComponent<engine::Button>()->onClick.Invoke();
    Ads().watched.Raise();
    EXPECT_EQ(Money().Money(), before + 300);
    EXPECT_EQ(win.moneyText->GetText(), "300");
    EXPECT_FALSE(win.doubleRewardButton->GetSceneObject().ActiveSelf());
}

TEST_F(EndScreensTest, TheNextMissionButtonMovesOnAndLoadsItsScene) {
    Play(4);
    rig.state->LevelFinished();
    Click(*rig.finish->nextLevelButton);
    EXPECT_EQ(Catalogue().CurrentLevelIndex(), 5);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    FinishLoad();
    EXPECT_NE(engine::FindObject("Mission5Root"), nullptr);
}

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
    Click(*pause.openPauseMenuButton);
    Click(*pause.menuButton);
    EXPECT_TRUE(rig.sceneLoader->loading->ActiveSelf());
    FinishLoad();
    EXPECT_NE(engine::FindObject("MenuRoot"), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace vantry::test
