/*
 * Checks when the mission's progress line is rewritten. An event does not change the text at once:
 * the line is refreshed one frame later, whether or not the mission counts that event.
 */
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "game/HUDController.h"
#include "support/MissionFixture.h"

namespace vantry::test {
namespace {

using MissionLineTest = MissionTest;

TEST_F(MissionLineTest, IsFilledOneFrameAfterTheStartAndOneFrameAfterEachCountedEvent) {
    Build(OneMission("LevelKill", R"("needKills": 3)"));
    engine::Text& line = *rig.hud->levelStateText;
    StepFrames(1);
    EXPECT_EQ(line.GetText(), "");
    StepFrames(1);
    EXPECT_EQ(line.GetText(), "Knocked out: 0/3");
    CloseMessage();

    rig.state->AddBotKilled();
    // Still the old text, because the event has been reported but no frame has run since.
    EXPECT_EQ(line.GetText(), "Knocked out: 0/3");
    StepFrames(1);
    EXPECT_EQ(line.GetText(), "Knocked out: 1/3");
}

TEST_F(MissionLineTest, AnEventTheMissionDoesNotCountStillRefreshesIt) {
    Build(OneMission("LevelCarDestruction", R"("needDestroyedCars": 3)"));
    engine::Text& line = *rig.hud->levelStateText;
    StepFrames(2);
    CloseMessage();
    for (auto report : {&GameState::AddBotKilled, &GameState::AddCarDestroyed}) {
        // A marker that no mission writes, so any refresh shows even when the count stays the
        // same.
        line.SetText("stale");
        ((*rig.state).*report)();
        StepFrames(1);
        EXPECT_NE(line.GetText(), "stale");
    }
    // Both reports refreshed the line, but only the destroyed car was counted.
    EXPECT_EQ(line.GetText(), "Cars: 1/3");
    // Points refresh it through the score change.
    line.SetText("stale");
    rig.state->AddScores(5);
    StepFrames(1);
    EXPECT_EQ(line.GetText(), "Cars: 1/3");
}

}  // namespace
}  // namespace vantry::test
