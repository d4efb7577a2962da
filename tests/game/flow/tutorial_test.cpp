#include "game/Tutorial.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameMessage.h"
#include "game/GameState.h"
#include "support/MissionFixture.h"

namespace vantry::test {
namespace {

constexpr float kDt = 0.125f;

class TutorialTest : public MissionTest {
protected:
    void SetUp() override {
        input = &InputService().AddSource<engine::ScriptedInput>();
        Build(OneMission("LevelTutorial", ""));
        rig.state->Win.Connect([this] { ++wins; });
        StepFrames(1, kDt);
        CloseMessage(kDt);  // the mission's description
    }
    const std::string& Message() const { return rig.message->messageText->GetText(); }
    bool MessageOpen() const { return rig.message->messageObject->ActiveSelf(); }
    bool HintShown(int step) const {
        return rig.tutorial->setActiveGestures[step - 1]->ActiveSelf();
    }
    void RunSeconds(float s) { StepFrames(static_cast<int>(s / kDt), kDt); }
    void Tap(const char* button) {
        input->Press(button);
        StepFrames(1, kDt);
        input->Release(button);
        StepFrames(1, kDt);
    }
    // Moves the joystick knob by `dx` in `frames` frames.
    void Drag(float dx, int frames) {
        engine::Transform& knob = rig.joystickKnob->GetTransform();
        for (int i = 0; i < frames; ++i) {
            knob.SetPosition(knob.Position() +
                             engine::Vector3(dx / static_cast<float>(frames), 0, 0));
            StepFrames(1, kDt);
        }
    }
    void WaitForMessage(const char* text) {
        ASSERT_TRUE(StepUntil([&] { return MessageOpen() && Message() == text; }, 400, kDt))
            << "never showed: " << text << " (showing: " << Message() << ")";
    }

    engine::ScriptedInput* input = nullptr;
    int wins = 0;
};

TEST_F(TutorialTest, EightStepsInOrderEndInAWin) {
    WaitForMessage("Drag the joystick to walk around the city.");
    EXPECT_TRUE(HintShown(1));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Back and forth over 10 units four times: 40 units of path, ending where it started.
    for (int i = 0; i < 4; ++i)
        Drag(i % 2 ? -10.0f : 10.0f, 5);
    CloseMessage(kDt);

    // Attack: a press before the instruction appears does not count.
    RunSeconds(0.5f);
    Tap("Fire1");
    WaitForMessage("Tap the attack button to ram with your snout.");
    EXPECT_TRUE(HintShown(2));
    EXPECT_FALSE(HintShown(1));
    CloseMessage(kDt);
    RunSeconds(2.0f);
    EXPECT_EQ(Message(), "Tap the attack button to ram with your snout.");  // still waiting
    Tap("Fire1");
    WaitForMessage("Tap the jump button to jump.");
    CloseMessage(kDt);
    Tap("Jump");

    const char* buttonSteps[] = {
        "This bar is your life. Cars and angry people take it away.",
        "Coins you pick up are counted here.",
        "Spend coins on upgrades in the menu.",
        "Open the map to find your way.",
    };
    int step = 4;
    for (const char* text : buttonSteps) {
        WaitForMessage(text);
        EXPECT_TRUE(HintShown(step++));
        EXPECT_TRUE(rig.nextStepButton->GetSceneObject().ActiveSelf());
        CloseMessage(kDt);
        Click(*rig.nextStepButton);
        EXPECT_FALSE(rig.nextStepButton->GetSceneObject().ActiveSelf());
        // The next instruction follows 0.3 s of running time later.
        StepFrames(2, kDt);
        EXPECT_FALSE(MessageOpen());
    }

    WaitForMessage("Wreck cars and smash things to score 150 points.");
    EXPECT_TRUE(HintShown(8));
    CloseMessage(kDt);
    const int start = rig.state->Scores();
    rig.state->SetScores(start + 150);
    RunSeconds(3.0f);
    EXPECT_EQ(wins, 0);
    rig.state->SetScores(start + 151);
    RunSeconds(0.875f);
    EXPECT_EQ(wins, 0);
    RunSeconds(0.25f);
    EXPECT_EQ(wins, 1);
}

TEST_F(TutorialTest, TheLastHintGoesAwayAfterItsFivePulses) {
    rig.tutorial->StopAllRoutines();  // only the hints, without the sequence
    rig.tutorial->SetActiveAndInactiveElements(8, true);
    EXPECT_TRUE(HintShown(8));
    RunSeconds(4.5f);
    EXPECT_TRUE(HintShown(8));
    RunSeconds(0.75f);
    EXPECT_FALSE(HintShown(8));
    rig.tutorial->SetActiveAndInactiveElements(3, false);
    RunSeconds(6.0f);
    EXPECT_TRUE(HintShown(3));
    EXPECT_FALSE(HintShown(8));
}

}  // namespace
}  // namespace vantry::test
