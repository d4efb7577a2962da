/*
 * Checks the button that doubles the time scale: pressing it, using its key, and losing the
 * fast-forward to a pause. SetUp reaches a mission where the button is offered, and the tests then
 * compare the global time scale with the button's label, which must agree.
 */
#include <functional>
#include <string>

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameMessage.h"
#include "game/PauseState.h"
#include "game/SpeedButton.h"
#include "game/levels/LevelData.h"
#include "support/MissionFixture.h"
#include "world/MapController.h"

namespace vantry::test {
namespace {

// A mission with the first fifteen missions completed, so the speed button is offered.
class SpeedButtonTest : public MissionTest {
protected:
    void SetUp() override {
        keys = &InputService().AddSource<engine::ScriptedInput>();
        std::string missions;
        // Sixteen missions: 0 to 14 get marked as completed and the last, 15, is played. Its goal
        // of 99 keeps it from ending during a test.
        for (int i = 0; i < 16; ++i) {
            missions += fmt::format(R"({}{{"kind": "LevelKill", "name": "m{}", "sceneName": "t",
                "description": ["p"], "reward": 1, "needKills": 99}})",
                                    i ? "," : "", i);
        }
        Build(R"({"missions": [)" + missions + "]}", 15);
        for (int i = 0; i < 15; ++i)
            Catalogue()[i]->completed = true;
        // The missions are marked before this first frame, so the rig starts with them already
        // completed.
        StepFrames(1);
        CloseMessage();
        ASSERT_TRUE(rig.speedButton->ActiveSelf());
        speed = rig.speedButton->GetComponent<SpeedButton>();
    }
    void Tap(const char* key) {
        keys->Press(key);
        StepFrames(1);
        keys->Release(key);
        StepFrames(1);
    }
    std::string Label() const { return speed->label->GetText(); }

    engine::ScriptedInput* keys = nullptr;
    SpeedButton* speed = nullptr;
};

TEST_F(SpeedButtonTest, APressRunsTheGameTwiceAsFastAndShowsItTheNextBack) {
    engine::Button& button = *speed->button;
    EXPECT_EQ(Label(), ">>");
    Click(button);
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
    EXPECT_EQ(Label(), ">> ×2");
    const float clock = engine::Time::GameClock();
    StepFrames(10);
    // At twice the speed, 10 frames advance the game clock by 20 frame lengths.
    EXPECT_NEAR(engine::Time::GameClock() - clock, 20 * kFrame, 1e-4f);
    Click(button);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Label(), ">>");
    Tap("Speed");  // its key
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
}

TEST_F(SpeedButtonTest, EveryPauseEndsTheFastForward) {
    struct Way {
        const char* name;
        std::function<void()> pause, resume;
    } ways[] = {
        {"pause screen", [&] { Tap("Pause"); }, [&] { Tap("Cancel"); }},
        {"map", [&] { Click(*rig.map->openButton); }, [&] { Click(*rig.map->closeButton); }},
        {"message", [&] { rig.message->ShowWithPause("tutorialLife", ""); },
         [&] { CloseMessage(); }},
    };
    // Each pass relies on the one before having ended at normal speed. If a pause left the
    // fast-forward on, the next click would switch it off and the check for 2 would fail.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Click(*speed->button);
        ASSERT_EQ(engine::Time::TimeScale(), 2.0f);
        way.pause();
        StepFrames(1);
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        EXPECT_EQ(Label(), ">>");
        way.resume();
        StepFrames(1);
        // Resuming sets exactly 1: the fast-forward is over, and the button says so.
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_EQ(Label(), ">>");
    }
}

}  // namespace
}  // namespace vantry::test
