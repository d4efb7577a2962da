/*
 * Checks coroutines run by a Behaviour: when they start, which frame or fixed step resumes them,
 * and what ends them. Host's routines append to its trace at each stage, often with the frame
 * number, so a test reads the schedule from the strings. StartRoutine runs the body up to its
 * first wait, and StepFrames then drives the rest. Several tests also read the engine's active
 * routine count, because an unchanged trace alone would not show that a routine has been dropped.
 */
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "support/EngineFixture.h"
#include "support/ErrorLogCheck.h"

using namespace engine;

namespace {

class Host : public Behaviour {
public:
    std::vector<std::string> trace;
    int fixedSeen = 0;

    // Calling this only creates the routine; the body runs once it is handed to StartRoutine. The
    // entry is written before the wait, so n frames give n entries and "done" comes one resume
    // later.
    Routine CountFrames(int n) {
        for (int i = 0; i < n; ++i) {
            trace.push_back("frame" + std::to_string(Time::FrameCount()));
            co_await NextFrame{};
        }
        trace.push_back("done");
    }
    Routine Scaled(float s) {
        co_await WaitSeconds{s};
        trace.push_back("scaled@" + std::to_string(Time::FrameCount()));
    }
    Routine Real(float s) {
        co_await WaitRealSeconds{s};
        trace.push_back("real@" + std::to_string(Time::FrameCount()));
    }
    // Keeps the pointer, not the value, so the flag must outlive the routine.
    Routine Until(const bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        trace.push_back("until");
    }
    Routine Inner() {
        trace.push_back("inner-start");
        co_await NextFrame{};
        trace.push_back("inner-end");
    }
    Routine Outer() {
        trace.push_back("outer-start");
        co_await Inner();
        trace.push_back("outer-end");
    }
    Routine Fixed() {
        co_await NextFixedStep{};
        trace.push_back("fixed:" + std::to_string(fixedSeen));
    }
    Routine DeactivatesItself() {
        co_await NextFrame{};
        // This stops the routine that is running right now. The current stretch still finishes, so
        // the next entry is written, but the wait after it is never resumed.
        GetSceneObject().SetActive(false);
        trace.push_back("after-deactivate");
        co_await NextFrame{};
        trace.push_back("never");
    }
    Routine Fails() {
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    }

protected:
    void FixedUpdate() override { ++fixedSeen; }
};

class RoutineTest : public vantry::test::EngineTest {
protected:
    Host& MakeHost() { return ActiveScene().CreateObject("host").AddComponent<Host>(); }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    Host& h = MakeHost();
    h.StartRoutine(h.CountFrames(3));
    // The first entry carries frame 0 because it is written inside StartRoutine, before any frame
    // has been stepped.
    EXPECT_EQ(h.trace, (std::vector<std::string>{"frame0"}));
    StepFrames(3);
    EXPECT_EQ(h.trace, (std::vector<std::string>{"frame0", "frame1", "frame2", "done"}));
}

TEST_F(RoutineTest, ScaledWaitStandsWhilePausedAndRealWaitGoesOn) {
    Host& h = MakeHost();
    StepFrames(1, 0.1f);
    h.StartRoutine(h.Scaled(0.5f));
    h.StartRoutine(h.Real(0.5f));
    Time::SetTimeScale(0.0f);
    StepFrames(10, 0.1f);
    // Started in frame 1, the real wait needs five frames of 0.1 s and ends in frame 6, though
    // game time stands still.
    EXPECT_EQ(h.trace, (std::vector<std::string>{"real@6"}));
    Time::SetTimeScale(1.0f);
    StepFrames(5, 0.1f);
    // Frames 2 to 11 were paused and add nothing to the scaled wait. Frames 12 to 16 supply its
    // 0.5 s.
    EXPECT_EQ(h.trace, (std::vector<std::string>{"real@6", "scaled@16"}));
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
    Host& h = MakeHost();
    bool flag = false;
    h.StartRoutine(h.Until(&flag));
    StepFrames(5);
    EXPECT_TRUE(h.trace.empty());
    flag = true;
    StepFrames(1);
    EXPECT_EQ(h.trace, (std::vector<std::string>{"until"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAndResumesWhenItEnds) {
    Host& h = MakeHost();
    h.StartRoutine(h.Outer());
    EXPECT_EQ(h.trace, (std::vector<std::string>{"outer-start", "inner-start"}));
    StepFrames(1);
    // Both ends fall in the same frame: when the inner routine finishes, the outer one goes on at
    // once instead of waiting for another frame.
    EXPECT_EQ(h.trace,
              (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
}

TEST_F(RoutineTest, NextFixedStepResumesAfterFixedUpdateOfTheNextStep) {
    Host& h = MakeHost();
    StepFrames(1, 0.02f);  // first step: fixedSeen 1
    h.StartRoutine(h.Fixed());
    StepFrames(1, 0.01f);  // no step this frame
    EXPECT_TRUE(h.trace.empty());
    // The two frames of 0.01 s together make one 0.02 s step. The entry reads 2, not 1, because
    // FixedUpdate has already counted that step when the routine resumes.
    StepFrames(1, 0.01f);
    EXPECT_EQ(h.trace, (std::vector<std::string>{"fixed:2"}));
}

TEST_F(RoutineTest, StopOneStopAllAndStoppedHandlesAreHarmless) {
    Host& h = MakeHost();
    RoutineHandle a = h.StartRoutine(h.CountFrames(10));
    h.StartRoutine(h.CountFrames(10));
    h.StopRoutine(a);
    StepFrames(1);
    EXPECT_EQ(h.trace.size(), 3u);  // two starts, one resume
    h.StopAllRoutines();
    StepFrames(3);
    EXPECT_EQ(h.trace.size(), 3u);
    // The handle was stopped earlier and its routine is gone; stopping it again must have no
    // effect.
    h.StopRoutine(a);
    EXPECT_EQ(GetEngine().Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, RoutinesStopWhenDisabledDeactivatedOrDestroyed) {
    for (int how = 0; how < 3; ++how) {
        Host& h = MakeHost();
        h.StartRoutine(h.CountFrames(100));
        StepFrames(1);
        if (how == 0) h.SetEnabled(false);
        if (how == 1) h.GetSceneObject().SetActive(false);
        if (how == 2) Destroy(h.GetSceneObject());
        StepFrames(2);
        EXPECT_EQ(GetEngine().Routines().ActiveCount(), 0u) << "case " << how;
        // In the destroy case h refers to a freed object, so its trace may be read only for the
        // first two cases. There it holds the entry from the start and one from the single frame
        // before the stop.
        if (how < 2) {
            EXPECT_EQ(h.trace.size(), 2u) << "case " << how;
        }
    }
}

TEST_F(RoutineTest, DeactivatingItsOwnObjectFromInsideEndsTheRoutineSafely) {
    Host& h = MakeHost();
    h.StartRoutine(h.DeactivatesItself());
    // More frames than the routine has waits, so a wrongly resumed routine would have time to add
    // "never".
    StepFrames(3);
    EXPECT_EQ(h.trace, (std::vector<std::string>{"after-deactivate"}));
    EXPECT_EQ(GetEngine().Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveBehaviourDoesNothingAndSaysSo) {
    LogCapture log;
    Host& h = MakeHost();
    h.SetEnabled(false);
    RoutineHandle handle = h.StartRoutine(h.CountFrames(2));
    // The refused start gives back an empty handle, which callers can test, and none of the body
    // has run.
    EXPECT_FALSE(handle);
    EXPECT_TRUE(h.trace.empty());
    EXPECT_EQ(log.Count(Log::Level::Warning, "routine not started"), 1);
}

TEST_F(RoutineTest, AnErrorInARoutineIsLoggedAndEndsIt) {
    vantry::test::ExpectErrorLog logged("routine broke");
    LogCapture log;
    Host& h = MakeHost();
    h.StartRoutine(h.Fails());
    StepFrames(2);
    // Two frames but one log entry: the throw in the first frame ends the routine, so there is
    // nothing left to resume in the second.
    EXPECT_EQ(log.Count(Log::Level::Error, "routine broke"), 1);
    EXPECT_EQ(GetEngine().Routines().ActiveCount(), 0u);
}

}  // namespace
