/*
 * Follows a report through the game state: points are multiplied and raised, the combo counter
 * turns them into a total, and the mission compares its count with its goal and wins. Listeners
 * run inside the raising of an event, so their order shows in what a recorder hears. The tests
 * drive the state's report methods directly and count Win and Lose, including repeats. One test
 * replays a mission asset to check that its counts start again from zero.
 */
#include <fmt/format.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/GUIComboCounter.h"
#include "game/GameState.h"
#include "game/levels/LevelCarDestruction.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelScores.h"
#include "support/MissionFixture.h"

namespace vantry::test {
namespace {

// Records what a play raises, in order.
struct Recorder {
    std::vector<std::string> events;
    void Win() { events.push_back("Win"); }
    void Lose() { events.push_back("Lose"); }
    // Gets the points of a single report after the multiplier, before the combo counts.
    void Points(int p) { events.push_back(fmt::format("ScoresChanged {}", p)); }
    // Gets the running total, with the combo already applied.
    void Total(int t) { events.push_back(fmt::format("LevelScoresChanged {}", t)); }
    void Watch(GameState& s) {
        s.Win.Subscribe(this, &Recorder::Win);
        s.Lose.Subscribe(this, &Recorder::Lose);
        s.ScoresChanged.Subscribe(this, &Recorder::Points);
        s.LevelScoresChanged.Subscribe(this, &Recorder::Total);
    }
};

class ScoreFlowTest : public MissionTest {
protected:
    // Builds, starts and closes the description, so the game runs.
    void Play(const std::string& catalogue) {
        Build(catalogue);
        StepFrames(1);
        CloseMessage();
    }
};

// The goal of 20 lies between the two totals: 7 after the first report falls short, 7 + 2 x 7 = 21
// after the second passes it, so Win appears once and only in the second chain.
TEST_F(ScoreFlowTest, AReportBecomesMultipliedPointsThenAComboTotalThenAWin) {
    Play(OneMission("LevelScores", R"("needScores": 20)"));
    GameState& state = *rig.state;
    state.scoresMultilplier = 1.5f;
    Recorder r;
    r.Watch(state);
    state.AddScores(5);  // 7.5 truncated to 7, combo 1
    state.AddScores(5);  // within the cool-down: combo 2, +14
    // The recorder subscribed last, so it hears each event after the game's own listeners:
    // the combo counter turns ScoresChanged into a new total (LevelScoresChanged) and the
    // mission wins on that total, all inside the raising of ScoresChanged.
    EXPECT_EQ(r.events, (std::vector<std::string>{"LevelScoresChanged 7", "ScoresChanged 7", "Win",
                                                  "LevelScoresChanged 21", "ScoresChanged 7"}));
    EXPECT_EQ(state.Scores(), 21);
    EXPECT_EQ(rig.combo->ComboCount(), 2);
}

TEST_F(ScoreFlowTest, MultiplierTruncatesTowardZero) {
    Play(OneMission("LevelScores", R"("needScores": 100000)"));
    struct Case {
        float multiplier;
        int points, expected;
    };
    for (const Case c :
         {Case{1.5f, 5, 7}, Case{0.5f, 5, 2}, Case{0.0f, 15, 0}, Case{1.0f, 10, 10}}) {
        rig.state->scoresMultilplier = c.multiplier;
        // No case can yield -1, so the case that expects 0 proves that the event is raised even
        // when the points come to nothing.
        int got = -1;
        auto token = rig.state->ScoresChanged.Connect([&](int p) { got = p; });
        rig.state->AddScores(c.points);
        // The listener refers to a variable of this pass, so it has to be disconnected before the
        // pass ends.
        rig.state->ScoresChanged.Disconnect(token);
        EXPECT_EQ(got, c.expected) << c.multiplier << " x " << c.points;
    }
}

// The listener ignores its argument and asks the state instead. Raised before the field was
// stored, the event would show the old score.
TEST_F(ScoreFlowTest, SettingScoresRaisesAfterTheFieldHoldsTheValue) {
    Play(OneMission("LevelScores", R"("needScores": 1000)"));
    int seen = -1;
    rig.state->LevelScoresChanged.Connect([&](int) { seen = rig.state->Scores(); });
    rig.state->SetScores(120);
    EXPECT_EQ(seen, 120);
}

// Each case names the report its mission kind listens to. A goal of 0 is not won at the start: it
// takes one event, and the line then reads 1/0.
TEST_F(ScoreFlowTest, EveryKindCountsItsEventAndWinsAtItsGoalAndAgainAfter) {
    struct Case {
        const char* kind;
        const char* goal;
        void (GameState::*report)();
        int events;        // reports before the win
        const char* line;  // the mission line after those reports
    };
    const Case cases[] = {
        {"LevelCarDestruction", R"("needDestroyedCars": 3)", &GameState::AddCarDestroyed, 3,
         "Cars: 3/3"},
        {"LevelCollectCoins", R"("needCoins": 2)", &GameState::GotCoin, 2, "Coins: 2/2"},
        {"LevelKill", R"("needKills": 4)", &GameState::AddBotKilled, 4, "Knocked out: 4/4"},
        {"LevelKill", R"("needKills": 0)", &GameState::AddBotKilled, 1, "Knocked out: 1/0"},
    };
    for (const Case& c : cases) {
        Play(OneMission(c.kind, c.goal));
        int wins = 0;
        rig.state->Win.Connect([&] { ++wins; });
        for (int i = 0; i < c.events; ++i) {
            // Checked before each report, so with a goal of 3 the mission must still be open after
            // 0, 1 and 2 events.
            EXPECT_EQ(wins, 0) << c.kind << " won early at " << i;
            (rig.state.Get()->*c.report)();
        }
        EXPECT_EQ(wins, 1) << c.kind;
        EXPECT_EQ(Catalogue().CurrentLevel()->GetLevelInfo(), c.line);
        (rig.state.Get()->*c.report)();
        EXPECT_EQ(wins, 2) << c.kind << ": a further event wins again";
        // Ends this play while the counter its listener refers to still exists, and empties the
        // scene for the next case.
        ClearScene();
    }
}

// The total goes from 480 to 530 without ever being 500, so a test for equality with the goal
// would miss the win.
TEST_F(ScoreFlowTest, AScoreMissionWinsWhenTheTotalJumpsPastItsGoal) {
    Play(OneMission("LevelScores", R"("needScores": 500)"));
    int wins = 0;
    rig.state->Win.Connect([&] { ++wins; });
    rig.state->SetScores(480);
    EXPECT_EQ(wins, 0);
    rig.state->SetScores(530);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(Catalogue().CurrentLevel()->GetLevelInfo(), "Score: 530/500");
}

TEST_F(ScoreFlowTest, ASecondPlayOfTheSameMissionStartsCleanAndTheOldStateIsDropped) {
    const std::string mission = OneMission("LevelCarDestruction", R"("needDestroyedCars": 2)");
    Play(mission);
    // The level belongs to the catalogue and not to the scene, so this pointer stays good after
    // the scene objects are destroyed.
    auto* level = dynamic_cast<LevelCarDestruction*>(Catalogue().CurrentLevel());
    ASSERT_NE(level, nullptr);
    engine::Ref<GameState> first = rig.state;
    first->AddCarDestroyed();
    EXPECT_EQ(level->destroyedCars, 1);
    // Leaving the scene disables the game state, which lets the mission go.
    engine::Destroy(first->GetSceneObject());
    StepFrames(1);
    EXPECT_EQ(level->destroyedCars, 1);  // kept in the asset until the next play

    // The same asset, played again from a fresh rig.
    GameState* replay = nullptr;
    {
        engine::BuildScope build;
        scenes::MissionRigOptions options;
        // Handing over the same run data is what makes the second rig play the same asset, whose
        // count still stands at 1.
        options.data = RunData();
        options.adNetwork = &Ads();
        replay = scenes::BuildMissionRig(ActiveScene(), options).state.Get();
    }
    StepFrames(1);
    EXPECT_EQ(level->destroyedCars, 0);
    EXPECT_EQ(replay->CarDestroyed.SubscriberCount(), 2u);  // the mission and the display
    int wins = 0;
    replay->Win.Connect([&] { ++wins; });
    replay->AddCarDestroyed();
    replay->AddCarDestroyed();
    // Had the old count of 1 stayed, the first event would have reached the goal of 2 and the
    // second would have won again, giving 2 wins.
    EXPECT_EQ(wins, 1);
}

TEST_F(ScoreFlowTest, LevelFinishedLogsAfterRaisingWin) {
    Play(OneMission("LevelKill", R"("needKills": 5)"));
    engine::LogCapture log;
    bool logged = false;
    // Samples the log while Win is being raised, which separates a line written before or during
    // the event from one written after it.
    rig.state->Win.Connect([&] { logged = log.Contains("Level Finished"); });
    rig.state->LevelFinished();
    EXPECT_FALSE(logged);
    EXPECT_TRUE(log.Contains("Level Finished"));
}

// The state passes on every loss report and does not filter repeats, so a listener that should act
// once has to see to that itself.
TEST_F(ScoreFlowTest, CharDiedAndTimeIsUpLoseEveryTime) {
    Play(OneMission("LevelKill", R"("needKills": 5)"));
    int losses = 0;
    rig.state->Lose.Connect([&] { ++losses; });
    rig.state->CharDied();
    rig.state->TimeIsUp();
    rig.state->CharDied();
    EXPECT_EQ(losses, 3);
}

TEST_F(ScoreFlowTest, ATimedScoreMissionLosesWhenItsCountDownEnds) {
    Play(OneMission("LevelScoresTime", R"("time": 3, "needScores": 100)"));
    int losses = 0;
    rig.state->Lose.Connect([&] { ++losses; });
    // The wait is capped at 300 steps so that a count-down that never ends fails the test instead
    // of hanging it.
    ASSERT_TRUE(StepUntil([&] { return losses > 0; }, 60 * 5)) << "the count-down never ended";
    EXPECT_EQ(losses, 1);
}

}  // namespace
}  // namespace vantry::test
