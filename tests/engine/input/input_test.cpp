/*
 * Follows button presses and axis values from input sources through the input system to game code.
 * A ScriptedInput plays the device: a test tells it what to press, steps the engine, and then
 * compares what JumpProbe wrote down in Update and FixedUpdate, or reads Input directly. Changes
 * made to the script between two calls of StepFrames belong to the next frame, and the first frame
 * counts as 1. The last test needs no running engine and checks the binding table against the
 * names the input system defines.
 */
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Reads "Jump" the way game code does: in Update and in FixedUpdate.
class JumpProbe : public Behaviour {
public:
    using FrameAndStep = std::pair<std::uint64_t, std::uint64_t>;
    // Each callback that sees the state adds an entry, so an edge reported twice shows up as an
    // extra element.
    std::vector<std::uint64_t> downFrames, upFrames, heldFrames;
    std::vector<FrameAndStep> downSteps, upSteps;

protected:
    void Update() override {
        if (Input::GetButtonDown("Jump")) downFrames.push_back(Time::FrameCount());
        if (Input::GetButtonUp("Jump")) upFrames.push_back(Time::FrameCount());
        if (Input::GetButton("Jump")) heldFrames.push_back(Time::FrameCount());
    }
    // A frame may run no physics step, one or several, so each entry keeps both numbers: {2, 1}
    // means that step 1 ran in frame 2.
    void FixedUpdate() override {
        if (Input::GetButtonDown("Jump"))
            downSteps.emplace_back(Time::FrameCount(), Time::FixedStepCount());
        if (Input::GetButtonUp("Jump"))
            upSteps.emplace_back(Time::FrameCount(), Time::FixedStepCount());
    }
};

class InputTest : public vantry::test::EngineTest {
protected:
    // Source and probe are both in place before the first frame, so a press made at the start of a
    // test is seen in frame 1.
    InputTest()
        : script(InputService().AddSource<ScriptedInput>()),
          probe(ActiveScene().CreateObject("probe").AddComponent<JumpProbe>()) {}

    ScriptedInput& script;
    JumpProbe& probe;
};

using Frames = std::vector<std::uint64_t>;
using Steps = std::vector<JumpProbe::FrameAndStep>;

// What the probe should have noted when Jump is pressed before frame 1 and four frames follow.
struct LatchCase {
    const char* name;
    float frameTime;  // 0.02 s: one step a frame; 0.01 s: a step every other frame
    bool releaseInSameFrame;
    Frames downFrames;
    Steps downSteps;  // (frame, step) of each step that saw the press
    Steps upSteps;
};

class LatchTest : public InputTest, public testing::WithParamInterface<LatchCase> {};

// At 0.01 s a frame, frame 1 gathers only half a physics step and runs none. Frame 2 completes
// 0.02 s and runs step 1, which must still see the press although Update saw it a frame earlier:
// hence downFrames {1} but downSteps {{2, 1}}.
TEST_P(LatchTest, APressIsSeenOnceByTheFrameAndOnceByTheNextPhysicsStep) {
    const LatchCase& c = GetParam();
    script.Press("Jump");
    // Both changes fall before the frame is run. Each edge must still be reported, even though the
    // button is up again by the time anyone reads it.
    if (c.releaseInSameFrame) script.Release("Jump");
    StepFrames(4, c.frameTime);
    EXPECT_EQ(probe.downFrames, c.downFrames);
    EXPECT_EQ(probe.downSteps, c.downSteps);
    EXPECT_EQ(probe.upSteps, c.upSteps);
    // With a release in the same frame the button is never seen as held, so `heldFrames` stays
    // empty while `upFrames` has frame 1.
    EXPECT_EQ(probe.upFrames, c.releaseInSameFrame ? Frames{1} : Frames{});
    EXPECT_EQ(probe.heldFrames, c.releaseInSameFrame ? Frames{} : Frames({1, 2, 3, 4}));
}

// At 0.05 s the pressing frame runs steps 1 and 2, with 0.01 s left over. Only step 1 may see the
// press, or code in FixedUpdate would jump twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, LatchTest,
    testing::Values(LatchCase{"OneStepAFrame", 0.02f, false, {1}, {{1, 1}}, {}},
                    LatchCase{
                        "PressAndReleaseInsideOneFrame", 0.02f, true, {1}, {{1, 1}}, {{1, 1}}},
                    LatchCase{"NoStepInThePressingFrame", 0.01f, false, {1}, {{2, 1}}, {}},
                    LatchCase{"TwoStepsInThePressingFrame", 0.05f, false, {1}, {{1, 1}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Held through frames 1 and 2, then let go before frame 3. With one step a frame, the release is
// seen in frame 3 and step 3.
TEST_F(InputTest, ReleaseIsLatchedLikeAPress) {
    script.Press("Jump");
    StepFrames(2, 0.02f);
    script.Release("Jump");
    StepFrames(2, 0.02f);
    EXPECT_EQ(probe.upFrames, Frames{3});
    EXPECT_EQ(probe.upSteps, (Steps{{3, 3}}));
    EXPECT_EQ(probe.heldFrames, (Frames{1, 2}));
}

// A button is down while at least one source holds it, so its edges come from the first press and
// the last release. The second press, in frame 2, gives no new down, and the first release, in
// frame 3, gives no up.
TEST_F(InputTest, SourcesShareButtonsAndTheStrongestAxisWins) {
    ScriptedInput& touch = InputService().AddSource<ScriptedInput>();
    script.Press("Jump");
    StepFrames(1, 0.02f);
    touch.Press("Jump");
    StepFrames(1, 0.02f);
    script.Release("Jump");
    StepFrames(1, 0.02f);
    EXPECT_EQ(probe.downFrames, Frames{1});
    EXPECT_TRUE(probe.upFrames.empty());  // the touch control still holds it
    // Removing a source that still holds a button counts as letting go. Otherwise Jump would stay
    // down with nothing left to release it.
    InputService().RemoveSource(touch);
    StepFrames(1, 0.02f);
    EXPECT_EQ(probe.upFrames, Frames{4});

    // The strongest axis is the one furthest from 0, whatever its sign: -0.8 beats 0.3, and the
    // two are not added up to -0.5. Once the stick is back at 0, the 0.3 shows through.
    ScriptedInput& stick = InputService().AddSource<ScriptedInput>();
    script.SetAxis("Horizontal", 0.3f);
    stick.SetAxis("Horizontal", -0.8f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -0.8f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.8f);
    stick.SetAxis("Horizontal", 0.0f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.3f);
}

// A smoothed axis moves by 3 a second: 0.1 s gives 0.3, and three more such frames would give 1.2,
// which is held at 1.
TEST_F(InputTest, KeyAxesRampWhileRawAxesJump) {
    script.SetAxis("Vertical", 1.0f, AxisResponse::Smoothed);
    StepFrames(1, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-5);
    StepFrames(3, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    script.SetAxis("Vertical", -1.0f, AxisResponse::Smoothed);
    // On a change of direction the value restarts from 0, giving -0.3 after 0.1 s. Ramping down
    // from 1 would still have left it at 0.7.
    StepFrames(1, 0.1f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.3f, 1e-5);  // snapped through 0
    script.SetAxis("Vertical", 0.0f, AxisResponse::Smoothed);
    // Letting go ramps back at the same rate: 0.05 s takes 0.15 off the -0.3.
    StepFrames(1, 0.05f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.15f, 1e-5);
}

TEST_F(InputTest, UnknownNamesReadAsNothingAndWarnOncePerName) {
    // Capturing starts before any of the names is used, so the one warning for each cannot be
    // missed.
    LogCapture log;
    script.Press("Fire2");
    StepFrames(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Input::GetButton("Fire2"));
        EXPECT_FALSE(Input::GetButtonDown("Fire3"));
        EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
        StepFrames(1);
    }
    EXPECT_EQ(log.Count(Log::Level::Warning, "'Fire2'"), 1);
    EXPECT_EQ(log.Count(Log::Level::Warning, "'Fire3'"), 1);
    EXPECT_EQ(log.Count(Log::Level::Warning, "'Mouse X'"), 1);
}

// Actions run in the frame they name, or in the frame where real time reaches theirs. At 0.02 s a
// frame, 0.1 s is reached in frame 5, so the axis reads 0 four times and then 1. In frame 6 press
// and release come together: both edges are noted, but no hold.
TEST_F(InputTest, ScriptedTimelineRunsByFrameAndByRealTime) {
    script.AtFrame(3, ScriptedInput::PressButton("Jump"));
    script.AtFrame(5, ScriptedInput::ReleaseButton("Jump"));
    script.AtFrame(6, ScriptedInput::PressButton("Jump"));
    script.AtFrame(6, ScriptedInput::ReleaseButton("Jump"));
    script.AtTime(0.1, ScriptedInput::MoveAxis("Horizontal", 1.0f));
    Time::SetTimeScale(0.0f);  // a paused game does not hold the script up

    std::vector<float> axis;
    for (int i = 0; i < 6; ++i) {
        // Asked before each step: the script is unfinished until its last actions have run, in
        // frame 6.
        EXPECT_FALSE(script.Finished());
        StepFrames(1, 0.02f);
        axis.push_back(Input::GetAxisRaw("Horizontal"));
    }
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(probe.downFrames, (Frames{3, 6}));
    EXPECT_EQ(probe.upFrames, (Frames{5, 6}));
    EXPECT_EQ(probe.heldFrames, (Frames{3, 4}));
    EXPECT_EQ(axis, (std::vector<float>{0, 0, 0, 0, 1, 1}));
}

// Four uses give two signals: the keyboard is already in use at the start, and the second touch
// changes nothing.
TEST_F(InputTest, TheDeviceInUseChangesOnlyWhenAnotherIsUsed) {
    EXPECT_EQ(Input::DeviceInUse(), InputDevice::KeyboardMouse);
    std::vector<InputDevice> changes;
    InputService().DeviceInUseChanged.Connect([&](InputDevice d) { changes.push_back(d); });
    for (InputDevice d :
         {InputDevice::KeyboardMouse, InputDevice::Touch, InputDevice::Touch, InputDevice::Gamepad})
        InputService().UseDevice(d);
    EXPECT_EQ(changes, (std::vector<InputDevice>{InputDevice::Touch, InputDevice::Gamepad}));
    EXPECT_EQ(Input::DeviceInUse(), InputDevice::Gamepad);
}

// Looks labels up by the button's name. An empty label covers both a button that the device does
// not feed and a name nobody knows. Where an action has several keys the first is shown: confirm
// reads "Enter", though Space is in its second slot.
TEST(InputBindingsTest, LabelsNameWhatFeedsEachButtonOnTheDevice) {
    const struct {
        InputDevice device;
        const char* button;
        const char* label;
    } cases[] = {
        {InputDevice::KeyboardMouse, "Fire1", "J"},
        {InputDevice::KeyboardMouse, "Jump", "Space"},
        {InputDevice::KeyboardMouse, "Cancel", "Esc"},
        {InputDevice::KeyboardMouse, "Submit", "Enter"},
        {InputDevice::KeyboardMouse, "Pause", ""},
        {InputDevice::Gamepad, "Fire1", "X"},
        {InputDevice::Gamepad, "Submit", "A"},
        {InputDevice::Gamepad, "Pause", "Start"},
        {InputDevice::Gamepad, "Map", "Back"},
        {InputDevice::Touch, "Fire1", ""},
        {InputDevice::KeyboardMouse, "NoSuchButton", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << DeviceName(c.device) << " " << c.button);
        EXPECT_EQ(BindingLabel(c.device, c.button), c.label);
    }
    // Every action feeds a name the input system defines, so a binding never feeds nothing.
    InputSystem system;
    for (const InputAction& a : InputBindings::Actions()) {
        // A direction of 0 marks an action that feeds a button; with another value, `feeds` names
        // an axis.
        if (a.axisDirection == 0.0f) {
            EXPECT_TRUE(system.HasButton(a.feeds)) << a.id;
        } else {
            EXPECT_TRUE(system.HasAxis(a.feeds)) << a.id;
        }
        // `alsoHolds` is optional, and an empty one means that there is no second button to check.
        if (!a.alsoHolds.empty()) {
            EXPECT_TRUE(system.HasButton(a.alsoHolds)) << a.id;
        }
    }
}

}  // namespace
