/*
 * Feeds SDL key events to the keyboard source and checks the virtual buttons, axes and device in
 * use that result. Key() queues an event and StepFrames() runs the frames that read the queue, so
 * a check sees only what was queued before the last StepFrames(). Press and release edges last one
 * frame, while a held button lasts until its keys are up. The latch cases also place a ButtonProbe
 * in the scene, because physics steps do not line up with frames and must still see a press
 * exactly once.
 */
#include <string>
#include <vector>

#include "engine/devices/sdl/SdlInputFixture.h"
#include "engine/input/SdlKeyboardInput.h"

using namespace engine;
using vantry::test::ButtonProbe;

namespace {

// The keyboard is the only source added, so whatever `input` reports here comes from keys.
class KeyboardTest : public vantry::test::SdlInputTest {
protected:
    KeyboardTest() { input.AddSource<SdlKeyboardInput>(pump); }
};

TEST_F(KeyboardTest, KeysHoldTheirVirtualButtons) {
    const struct {
        SDL_Scancode key;
        const char* button;
    } cases[] = {
        {SDL_SCANCODE_SPACE, "Jump"},    {SDL_SCANCODE_J, "Fire1"},
        {SDL_SCANCODE_F, "Flying"},      {SDL_SCANCODE_ESCAPE, "Cancel"},
        {SDL_SCANCODE_RETURN, "Submit"}, {SDL_SCANCODE_KP_ENTER, "Submit"},
        {SDL_SCANCODE_M, "Map"},         {SDL_SCANCODE_SPACE, "Submit"},
        {SDL_SCANCODE_UP, "NavigateUp"}, {SDL_SCANCODE_D, "NavigateRight"},
        {SDL_SCANCODE_C, "Recenter"},
    };
    // The second frame with the key still down separates the two queries: the button stays held
    // while its press edge is gone. Releasing before the next round matters because Space, for
    // one, appears under two buttons.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Key(c.key, true);
        StepFrames(1);
        EXPECT_TRUE(input.GetButton(c.button));
        EXPECT_TRUE(input.GetButtonDown(c.button));
        StepFrames(1);
        EXPECT_TRUE(input.GetButton(c.button));
        EXPECT_FALSE(input.GetButtonDown(c.button));
        Key(c.key, false);
        StepFrames(1);
        EXPECT_FALSE(input.GetButton(c.button));
        EXPECT_TRUE(input.GetButtonUp(c.button));
    }
}

using Frames = std::vector<std::uint64_t>;
using Steps = std::vector<ButtonProbe::FrameAndStep>;

// One timing of a press against the physics clock. Frames and steps are counted from 1, and an
// empty list means that no step may see that edge.
struct LatchCase {
    const char* name;
    float frameTime;   // 0.01 s: a physics step every other frame; 0.05 s: two or three a frame
    int framesBefore;  // before the key goes down
    bool releaseInSameFrame;
    std::uint64_t downFrame;
    Steps downSteps;  // (frame, step) of each step that saw the press
    Steps upSteps;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages; without it
// the parameter would be printed as raw bytes.
void PrintTo(const LatchCase& c, std::ostream* out) {
    *out << c.name;
}

// KeyboardTest is already a test fixture, so only the parameter interface is added. TestWithParam
// would bring in testing::Test a second time.
class KeyLatchTest : public KeyboardTest, public testing::WithParamInterface<LatchCase> {};

TEST_P(KeyLatchTest, AKeyPressIsSeenOnceByTheFrameAndOnceByThePhysicsSteps) {
    const LatchCase& c = GetParam();
    // The probe has to be in the scene before the first frame, so that its frame and step numbers
    // match those in the table.
    ButtonProbe& probe = ActiveScene().CreateObject("probe").AddComponent<ButtonProbe>();
    StepFrames(c.framesBefore, c.frameTime);
    Key(SDL_SCANCODE_SPACE, true);
    // Both events wait in the queue for the same frame. Reading only the final key state would
    // miss the press altogether.
    if (c.releaseInSameFrame) Key(SDL_SCANCODE_SPACE, false);
    // The first of these frames takes in the press. The others show that the edge is not reported
    // again and give a late physics step time to come.
    StepFrames(4, c.frameTime);
    // Braces make a list holding the one frame number; parentheses would make a vector of that
    // many zeros.
    EXPECT_EQ(probe.downFrames, Frames{c.downFrame});
    EXPECT_EQ(probe.upFrames, c.releaseInSameFrame ? Frames{c.downFrame} : Frames{});
    EXPECT_EQ(probe.downSteps, c.downSteps);
    EXPECT_EQ(probe.upSteps, c.upSteps);
}

// In the first case the key goes down in frame 3, which has no step, so the press waits for step 2
// in frame 4: {4, 2}. In the second it goes down in frame 2, which runs steps 3, 4 and 5, and only
// step 3 may see it.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyLatchTest,
    // At 0.01 s frames 2 and 4 step; at 0.05 s frame 1 steps twice (1, 2), frame 2 three times.
    testing::Values(LatchCase{"NoStepInThePressingFrame", 0.01f, 2, false, 3, {{4, 2}}, {}},
                    LatchCase{"SeveralStepsInThePressingFrame", 0.05f, 1, false, 2, {{2, 3}}, {}},
                    LatchCase{
                        "PressAndReleaseBetweenFrames", 0.05f, 1, true, 2, {{2, 3}}, {{2, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys in `held` go down first, then those in `thenReleased` come up, all before a frame runs. The
// axes therefore show the net result.
struct AxisCase {
    const char* name;
    std::vector<SDL_Scancode> held;
    std::vector<SDL_Scancode> thenReleased;
    float horizontal;
    float vertical;
    float look = 0.0f;  // LookHorizontal: Q and E turn the camera
};

void PrintTo(const AxisCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyAxisTest : public KeyboardTest, public testing::WithParamInterface<AxisCase> {};

TEST_P(KeyAxisTest, MovementKeysSetTheAxes) {
    const AxisCase& c = GetParam();
    for (SDL_Scancode k : c.held)
        Key(k, true);
    for (SDL_Scancode k : c.thenReleased)
        Key(k, false);
    // Exactly one frame from rest, which is what makes the smoothed value below easy to state: the
    // raw target times sensitivity times frame time, and zero for a target of zero.
    StepFrames(1);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), c.horizontal);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), c.vertical);
    EXPECT_EQ(input.GetAxisRaw("LookHorizontal"), c.look);
    // Keys are smoothed: a frame moves the axis only part of the way.
    EXPECT_NEAR(input.GetAxis("Horizontal"), c.horizontal * InputSystem::kAxisSensitivity * kFrame,
                1e-5);
}

// Opposite keys add up to 0, while two keys for one direction still give 1 and not 2. Letting go
// of Left with A still down keeps -1. Diagonals stay at full value on both axes.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyAxisTest,
    testing::Values(
        AxisCase{"D", {SDL_SCANCODE_D}, {}, 1, 0}, AxisCase{"A", {SDL_SCANCODE_A}, {}, -1, 0},
        AxisCase{"W", {SDL_SCANCODE_W}, {}, 0, 1}, AxisCase{"S", {SDL_SCANCODE_S}, {}, 0, -1},
        AxisCase{"Arrows", {SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP}, {}, 1, 1},
        AxisCase{"LeftAndDown", {SDL_SCANCODE_LEFT, SDL_SCANCODE_DOWN}, {}, -1, -1},
        AxisCase{"OppositesCancel", {SDL_SCANCODE_A, SDL_SCANCODE_D}, {}, 0, 0},
        AxisCase{
            "TwoKeysOneDirection", {SDL_SCANCODE_A, SDL_SCANCODE_LEFT}, {SDL_SCANCODE_LEFT}, -1, 0},
        AxisCase{"ReleasedAgain", {SDL_SCANCODE_W}, {SDL_SCANCODE_W}, 0, 0},
        AxisCase{"E", {SDL_SCANCODE_E}, {}, 0, 0, 1}, AxisCase{"Q", {SDL_SCANCODE_Q}, {}, 0, 0, -1},
        AxisCase{"WalkAndTurn", {SDL_SCANCODE_W, SDL_SCANCODE_Q}, {}, 0, 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, AButtonOfTwoKeysIsHeldUntilBothAreUp) {
    Key(SDL_SCANCODE_RETURN, true);
    Key(SDL_SCANCODE_KP_ENTER, true);
    StepFrames(1);
    // Enter on the keypad still holds Submit, so this release causes no edge. The edge comes once,
    // with the last key.
    Key(SDL_SCANCODE_RETURN, false);
    StepFrames(1);
    EXPECT_TRUE(input.GetButton("Submit"));
    EXPECT_FALSE(input.GetButtonUp("Submit"));
    Key(SDL_SCANCODE_KP_ENTER, false);
    StepFrames(1);
    EXPECT_TRUE(input.GetButtonUp("Submit"));
}

TEST_F(KeyboardTest, AnyKeyMakesTheKeyboardTheDeviceInUse) {
    std::vector<InputDevice> changes;
    input.DeviceInUseChanged.Connect([&](InputDevice d) { changes.push_back(d); });
    input.UseDevice(InputDevice::Gamepad);
    // A key bound to nothing counts too; its release and key repeats do not switch back.
    Key(SDL_SCANCODE_K, true);
    StepFrames(1);
    EXPECT_EQ(input.DeviceInUse(), InputDevice::KeyboardMouse);
    input.UseDevice(InputDevice::Touch);
    Key(SDL_SCANCODE_K, false);
    // Built by hand to set the repeat flag, which SDL puts on the key-downs of a held key. K has
    // just been released, so only that flag tells this event from a new press.
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.repeat = 1;
    repeat.key.keysym.scancode = SDL_SCANCODE_K;
    Push(repeat);
    StepFrames(1);
    EXPECT_EQ(input.DeviceInUse(), InputDevice::Touch);
    // The list also proves that the release and the repeat raised no signal of their own: there
    // are two UseDevice() calls and one key press.
    EXPECT_EQ(changes, (std::vector<InputDevice>{InputDevice::Gamepad, InputDevice::KeyboardMouse,
                                                 InputDevice::Touch}));
}

TEST_F(KeyboardTest, LosingFocusLetsGoOfEveryKey) {
    Key(SDL_SCANCODE_SPACE, true);
    Key(SDL_SCANCODE_D, true);
    StepFrames(1);
    ASSERT_TRUE(input.GetButton("Jump"));
    // No key-up is queued for either key, so the release below has to come from losing focus
    // alone.
    FocusLost();
    StepFrames(1);
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
    // The key's own release, when it comes, changes nothing.
    Key(SDL_SCANCODE_SPACE, false);
    // The edge from the frame before is over by now, so a true result here would mean that Jump
    // was released twice.
    StepFrames(1);
    EXPECT_FALSE(input.GetButtonUp("Jump"));
}

}  // namespace
