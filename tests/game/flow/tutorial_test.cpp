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
        clickPointer = 1;  // taps: the tutorial as a phone shows it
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

// The tutorial with keys or a pad alone: windows close with Submit (Enter, A), the walk is the
// movement axes, the tips advance with Submit too.
struct KeysCase {
    engine::InputDevice device;
    const char* walk;
    const char* attack;
};

void PrintTo(const KeysCase& c, std::ostream* out) {
    *out << engine::DeviceName(c.device);
}

class TutorialByKeysTest : public TutorialTest, public testing::WithParamInterface<KeysCase> {
protected:
    void SetUp() override {
        input = &InputService().AddSource<engine::ScriptedInput>();
        InputService().UseDevice(GetParam().device);
        Build(OneMission("LevelTutorial", ""));
        rig.state->Win.Connect([this] { ++wins; });
        StepFrames(1, kDt);
        CloseByKey();
    }
    // Submit until the window is gone (one press a page).
    void CloseByKey() {
        for (int page = 0; page < 16 && MessageOpen(); ++page)
            Tap("Submit");
    }
};

TEST_P(TutorialByKeysTest, EveryStepIsPassedWithoutThePointer) {
    WaitForMessage(GetParam().walk);
    // Walking while the window is up does not count; the window takes the keys.
    input->SetAxis("Horizontal", 1.0f);
    RunSeconds(2.0f);
    EXPECT_TRUE(MessageOpen());
    EXPECT_EQ(Message(), GetParam().walk);
    input->SetAxis("Horizontal", 0.0f);
    CloseByKey();
    // A short push is not yet a walk; a second more is.
    input->SetAxis("Horizontal", 1.0f);
    RunSeconds(0.5f);
    input->SetAxis("Horizontal", 0.0f);
    RunSeconds(1.5f);
    EXPECT_FALSE(MessageOpen());
    input->SetAxis("Vertical", -1.0f);
    RunSeconds(0.75f);
    input->SetAxis("Vertical", 0.0f);
    WaitForMessage(GetParam().attack);

    // An attack pressed while the window is up is the window's, not the step's.
    Tap("Fire1");
    CloseByKey();
    RunSeconds(2.0f);
    EXPECT_EQ(Message(), GetParam().attack);  // still waiting
    Tap("Fire1");
    RunSeconds(1.5f);
    ASSERT_TRUE(MessageOpen());
    CloseByKey();
    Tap("Jump");

    for (int step = 4; step <= 7; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(StepUntil([&] { return MessageOpen() && HintShown(step); }, 400, kDt));
        StepFrames(1, kDt);  // the window is seen (and the focus on its OK) before a key
        // The Submit that closes the window does not also take the next tip.
        Tap("Submit");
        StepFrames(2, kDt);
        EXPECT_FALSE(MessageOpen());
        EXPECT_TRUE(rig.nextStepButton->GetSceneObject().ActiveSelf());
        Tap("Submit");
        EXPECT_FALSE(rig.nextStepButton->GetSceneObject().ActiveSelf());
    }
    ASSERT_TRUE(StepUntil([&] { return MessageOpen() && HintShown(8); }, 400, kDt));
    CloseByKey();
    rig.state->SetScores(rig.state->Scores() + 151);
    RunSeconds(1.5f);
    EXPECT_EQ(wins, 1);
}

INSTANTIATE_TEST_SUITE_P(Devices, TutorialByKeysTest,
                         testing::Values(KeysCase{engine::InputDevice::KeyboardMouse,
                                                  "Walk around the city with W/A/S/D.",
                                                  "Press J or click to ram with your snout."},
                                         KeysCase{engine::InputDevice::Gamepad,
                                                  "Walk around the city with the left stick.",
                                                  "Press X to ram with your snout."}),
                         [](const auto& info) {
                             return std::string(engine::DeviceName(info.param.device));
                         });

}  // namespace
}  // namespace vantry::test
