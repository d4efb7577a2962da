/*
 * Checks the text of the count-downs, the cooldown timer and the pause that stops it. The timer
 * tests step frames of fixed length, so the time played is the frame count times the step.
 */
#include "engine/core/Engine.h"
#include "game/GameTime.h"
#include "game/GameTimeController.h"
#include "game/Timer.h"
#include "support/EngineFixture.h"

namespace vantry {

namespace {

TEST(GameTimeTest, SplitsAndPrintsLikeTheCountDowns) {
    struct Case {
        float seconds;
        int minutes, secs;
        const char* text;
    };
    // Fractions are dropped, not rounded, so 59.99 stays 0:59. Minutes run on past an hour, 3600
    // giving 60:00, and a negative time reads 0:00.
    const Case cases[] = {
        {65, 1, 5, "1:05"},     {59.9f, 0, 59, "0:59"},  {754, 12, 34, "12:34"},
        {0, 0, 0, "0:00"},      {59.99f, 0, 59, "0:59"}, {60, 1, 0, "1:00"},
        {3600, 60, 0, "60:00"}, {-0.5f, 0, 0, "0:00"},
    };
    for (const Case& c : cases) {
        GameTime t(c.seconds);
        EXPECT_EQ(t.Minutes(), c.minutes) << c.seconds;
        EXPECT_EQ(t.Seconds(), c.secs) << c.seconds;
        EXPECT_EQ(t.ToString(), c.text) << c.seconds;
    }
}

class TimerTest : public vantry::test::EngineTest {};

TEST_F(TimerTest, ReadyAfterItsCooldownOfRunningPlayOnly) {
    auto& timer = ActiveScene().CreateObject("t").AddComponent<Timer>();
    timer.SetCooldown(2.0f);
    StepFrames(1, 0.0f);  // the first frame starts it
    StepFrames(19, 0.1f);
    EXPECT_FALSE(timer.Ready());  // 1.9 s
    GameTimeController::Pause();
    StepFrames(50, 0.1f);
    EXPECT_FALSE(timer.Ready());
    GameTimeController::Resume();
    // The five paused seconds added nothing, so this frame takes the timer from 1.9 to 2.0 s.
    StepFrames(1, 0.1f);
    EXPECT_TRUE(timer.Ready());
    timer.SetCooldown(2.0f);  // setting it restarts it
    EXPECT_FALSE(timer.Ready());
    StepFrames(20, 0.1f);
    EXPECT_TRUE(timer.Ready());
    timer.Reset();
    EXPECT_FALSE(timer.Ready());
}

TEST_F(TimerTest, TwoPausesAndOneResumeLeaveTheGameRunning) {
    engine::Time::SetTimeScale(0.5f);
    GameTimeController::Pause();
    GameTimeController::Pause();
    GameTimeController::Resume();
    // Pauses are not counted, and Resume sets 1 instead of going back to the earlier 0.5.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace

}  // namespace vantry
