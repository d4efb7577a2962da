/*
 * Runs timed missions frame by frame and compares what the timer shows, and when, with an expected
 * timeline. The main test notes each change of the text and the moment of the loss, in game
 * seconds from the first display, and checks both against its case. A case is a length, the list
 * of expected texts and the time of the loss. Two further tests stop a running count-down, one by
 * pausing the game and one by disabling the display.
 */
#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "game/GameTime.h"
#include "game/HUDController.h"
#include "support/MissionFixture.h"

namespace vantry::test {
namespace {

constexpr int kFramesPerSecond = 60;
// A change is only noticed at a frame's end, so it may come up to two and a half frames late,
// about 0.042 s.
constexpr float kFrameSlack = 2.5f / kFramesPerSecond;

// What the timer text showed, and when: game seconds after its first display.
struct Shown {
    std::string text;
    float at;
};

struct CountDownCase {
    float seconds;
    std::vector<Shown> shown;  // every change of the text
    float loseAt;              // game seconds after the first display
};

// Gives one entry more than there are seconds, since both ends are shown: for 2 it is 0:02 at 0,
// 0:01 at 1 and 0:00 at 2.
std::vector<Shown> EveryWholeSecondDownFrom(int seconds) {
    std::vector<Shown> out;
    for (int i = 0; i <= seconds; ++i)
        out.push_back(
            {GameTime(static_cast<float>(seconds - i)).ToString(), static_cast<float>(i)});
    return out;
}

class CountDownTest : public MissionTest, public ::testing::WithParamInterface<CountDownCase> {
protected:
    engine::Text& Timer() { return *rig.hud->levelTimerText; }
};

TEST_P(CountDownTest, ShowsEverySecondFromOneFrameAfterTheStartAndLosesAtTheEnd) {
    const CountDownCase& c = GetParam();
    // The test never scores, so a million points are out of reach and only the clock can end the
    // mission.
    Build(OneMission("LevelScoresTime",
                     fmt::format(R"("time": {}, "needScores": 1000000)", c.seconds)));
    int loses = 0;
    // Taken inside the handler, because the text must already read 0:00 at the moment the loss is
    // reported.
    std::string textAtLose;
    rig.state->Lose.Connect([&] {
        ++loses;
        textAtLose = Timer().GetText();
    });

    StepFrames(1);
    EXPECT_FALSE(Timer().GetSceneObject().ActiveSelf()) << "hidden until the count-down shows";
    StepFrames(1);
    ASSERT_TRUE(Timer().GetSceneObject().ActiveSelf());
    std::vector<Shown> shown{{Timer().GetText(), 0.0f}};
    const double start = engine::Time::TimeAsDouble();
    // -1 stands for no loss yet. A count-down of 0 seconds loses in the very frame that first
    // shows it, before the loop below starts, so its time is 0.
    float loseAt = loses ? 0.0f : -1.0f;

    // The description pauses the game: the count-down stands at its first value.
    StepFrames(2 * kFramesPerSecond);
    EXPECT_EQ(Timer().GetText(), shown.front().text);
    // During the pause only the zero-length case may have lost already.
    EXPECT_EQ(loses, loseAt == 0.0f ? 1 : 0);
    CloseMessage();

    // The extra three seconds cover a loss that comes after the nominal length, as with 2.5 s,
    // which ends at 3. They also leave time for a wrong second loss to be counted.
    const int maxFrames = static_cast<int>((c.seconds + 3.0f) * kFramesPerSecond);
    for (int frame = 0; frame < maxFrames; ++frame) {
        const int losesBefore = loses;
        StepFrames(1);
        const float now = static_cast<float>(engine::Time::TimeAsDouble() - start);
        if (Timer().GetText() != shown.back().text) shown.push_back({Timer().GetText(), now});
        // Only the first loss sets the time; later ones still raise the counter, which is checked
        // at the end.
        if (loses != losesBefore && loseAt < 0.0f) loseAt = now;
    }

    ASSERT_EQ(shown.size(), c.shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, c.shown[i].text) << "change " << i;
        // Being early is not allowed beyond rounding error, while being late has the frame slack.
        EXPECT_GE(shown[i].at, c.shown[i].at - 1e-4f) << shown[i].text;
        EXPECT_LE(shown[i].at, c.shown[i].at + kFrameSlack) << shown[i].text;
    }
    ASSERT_GE(loseAt, 0.0f) << "the count-down never ended the mission";
    EXPECT_GE(loseAt, c.loseAt - 1e-4f);
    EXPECT_LE(loseAt, c.loseAt + kFrameSlack);
    EXPECT_EQ(loses, 1) << "reported once";
    EXPECT_EQ(textAtLose, "0:00");
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, CountDownTest,
    ::testing::Values(CountDownCase{90.0f, EveryWholeSecondDownFrom(90), 90.0f},
                      // The last half second shows 0:00 twice: the end comes a second later.
                      CountDownCase{2.5f, {{"0:02", 0.0f}, {"0:01", 1.0f}, {"0:00", 2.0f}}, 3.0f},
                      CountDownCase{0.0f, {{"0:00", 0.0f}}, 0.0f}),
    [](const ::testing::TestParamInfo<CountDownCase>& info) {
        // Test names cannot hold a decimal point, so the length is written in tenths: 2.5 becomes
        // Seconds25.
        return fmt::format("Seconds{}", static_cast<int>(info.param.seconds * 10));
    });

TEST_F(MissionTest, APauseFreezesARunningCountDown) {
    Build(OneMission("LevelScoresTime", R"("time": 30, "needScores": 1000000)"));
    StepFrames(2);
    CloseMessage();
    // Five frames past the fifth second keep the check away from the moment the text changes.
    StepFrames(5 * kFramesPerSecond + 5);
    EXPECT_EQ(rig.hud->levelTimerText->GetText(), "0:25");
    engine::Time::SetTimeScale(0.0f);
    StepFrames(10 * kFramesPerSecond);
    EXPECT_EQ(rig.hud->levelTimerText->GetText(), "0:25");
    engine::Time::SetTimeScale(1.0f);
    // One more second of play takes off exactly one, so the ten paused seconds cost nothing.
    StepFrames(kFramesPerSecond);
    EXPECT_EQ(rig.hud->levelTimerText->GetText(), "0:24");
}

TEST_F(MissionTest, ADisabledDisplayEndsItsCountDownWithoutALossAndStopsListening) {
    Build(OneMission("LevelScoresTime", R"("time": 3, "needScores": 1000000)"));
    int loses = 0;
    rig.state->Lose.Connect([&] { ++loses; });
    StepFrames(2);
    CloseMessage();
    rig.hud->SetEnabled(false);
    const std::string line = rig.hud->levelStateText->GetText();
    rig.state->AddScores(50);
    rig.state->AddBotKilled();
    // Five seconds is well past the mission's three, so a count-down that was still running would
    // have lost by now.
    StepFrames(5 * kFramesPerSecond);
    EXPECT_EQ(loses, 0);
    EXPECT_EQ(rig.hud->levelStateText->GetText(), line);
    // Zero means that neither the display nor the mission is left listening.
    EXPECT_EQ(rig.state->BotKill.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace vantry::test
