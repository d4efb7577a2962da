// Game controllers through SDL's virtual joysticks: SDL maps them like a real pad, so they come
// through the same controller events.
#include <functional>
#include <string>

#include "engine/devices/sdl/SdlInputFixture.h"
#include "engine/input/SdlGameControllerInput.h"
#include "support/VirtualPad.h"

using namespace engine;
using vantry::test::VirtualPad;

namespace {

// Fixture for one virtual pad read through the real source. The pad exists before the source is
// added, SetUp runs the frame in which the source opens it, and the tests then change pad state,
// step a frame and look at `input`.
class GamepadTest : public vantry::test::SdlInputTest {
protected:
    // The pad is plugged in before the source exists, as at start-up.
    GamepadTest() : pad(std::make_unique<VirtualPad>()) {
        gamepads = &input.AddSource<SdlGameControllerInput>(pump);
    }
    ~GamepadTest() override {
        // The pad has to go while the engine is still up. Members are destroyed only after this
        // body has run, so without the reset the pad would outlive EndEngine().
        pad.reset();
        EndEngine();
    }
    void SetUp() override {
        SdlInputTest::SetUp();
        ASSERT_TRUE(pad->Ok()) << SDL_GetError();
        // The source counts the pad only once a frame has run. A failed ASSERT here skips the test
        // body, so no test runs against a missing pad.
        StepFrames(1);
        ASSERT_EQ(gamepads->PadCount(), 1);
    }

    std::unique_ptr<VirtualPad> pad;
    SdlGameControllerInput* gamepads = nullptr;
};

TEST_F(GamepadTest, FaceButtonsHoldTheirVirtualButtons) {
    const struct {
        SDL_GameControllerButton button;
        const char* name;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "Jump"},   {SDL_CONTROLLER_BUTTON_X, "Fire1"},
        {SDL_CONTROLLER_BUTTON_B, "Cancel"}, {SDL_CONTROLLER_BUTTON_Y, "Flying"},
        {SDL_CONTROLLER_BUTTON_A, "Submit"}, {SDL_CONTROLLER_BUTTON_START, "Pause"},
        {SDL_CONTROLLER_BUTTON_BACK, "Map"},
    };
    // Each round releases its button before the next one starts. That matters for A, which is
    // listed twice because it feeds both Jump and Submit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pad->SetButton(c.button, true);
        StepFrames(1);
        EXPECT_TRUE(input.GetButton(c.name));
        EXPECT_TRUE(input.GetButtonDown(c.name));
        pad->SetButton(c.button, false);
        StepFrames(1);
        EXPECT_FALSE(input.GetButton(c.name));
        EXPECT_TRUE(input.GetButtonUp(c.name));
    }
}

TEST_F(GamepadTest, TheRightTriggerFliesWithSomeSlackBeforeLettingGo) {
    const struct {
        float trigger;
        bool flying;
    } steps[] = {{0.3f, false}, {0.6f, true}, {0.4f, true}, {0.2f, false}};
    // The order of the steps is part of the test: 0.4 flies only because 0.6 came before it.
    // Starting to fly takes more than 0.3, and letting go happens somewhere between 0.4 and 0.2,
    // so a trigger hovering around one value does not flicker.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.trigger);
        pad->SetTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, s.trigger);
        StepFrames(1);
        EXPECT_EQ(input.GetButton("Flying"), s.flying);
    }
    // Y and the trigger together: letting go of one keeps flying.
    pad->SetTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    // Flying now has two holders. Dropping the trigger leaves Y, so the button stays held and no
    // release edge may appear.
    pad->SetButton(SDL_CONTROLLER_BUTTON_Y, true);
    StepFrames(1);
    pad->SetTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    StepFrames(1);
    EXPECT_TRUE(input.GetButton("Flying"));
    EXPECT_FALSE(input.GetButtonUp("Flying"));
}

TEST_F(GamepadTest, TheLeftStickSteersPastItsDeadZone) {
    // The values fit a dead zone of 0.2 with the rest stretched to the full range: 0.6 gives (0.6
    // - 0.2) / (1 - 0.2) = 0.5, and 1.0 stays 1.0. Vertical has its sign turned, so SDL's -0.6
    // becomes +0.5.
    const struct {
        float x, y;  // SDL's: y down positive
        float horizontal, vertical;
    } cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f},  {0.15f, 0.0f, 0.0f, 0.0f},  {0.1f, -0.1f, 0.0f, 0.0f},
        {1.0f, 0.0f, 1.0f, 0.0f},  {-1.0f, 0.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f, 1.0f},
        {0.0f, 1.0f, 0.0f, -1.0f}, {0.6f, 0.0f, 0.5f, 0.0f},   {0.0f, -0.6f, 0.0f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << c.x << ", " << c.y);
        // Both axes are written in every round, so nothing carries over from the case before. The
        // tolerance below allows for SDL holding axis positions as 16-bit integers.
        pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
        pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
        StepFrames(1);
        EXPECT_NEAR(input.GetAxisRaw("Horizontal"), c.horizontal, 1e-3);
        EXPECT_NEAR(input.GetAxisRaw("Vertical"), c.vertical, 1e-3);
        // Sticks are not smoothed.
        EXPECT_EQ(input.GetAxis("Horizontal"), input.GetAxisRaw("Horizontal"));
    }
}

TEST_F(GamepadTest, TheRightStickTurnsTheCameraAndItsPressRecentres) {
    pad->SetAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.1f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("LookHorizontal"), 0.0f) << "inside the dead zone";
    pad->SetAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
    // Full right and full up is a corner of length 1.41. The result is held to length 1, so each
    // axis reads 1 / 1.41 = 0.71 and not 1.
    pad->SetAxis(SDL_CONTROLLER_AXIS_RIGHTY, -1.0f);
    StepFrames(1);
    EXPECT_NEAR(input.GetAxisRaw("LookHorizontal"), 0.71f, 0.02f);
    EXPECT_NEAR(input.GetAxisRaw("LookVertical"), 0.71f, 0.02f) << "up is positive";
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 0.0f) << "the right stick does not walk";
    pad->SetButton(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true);
    StepFrames(1);
    EXPECT_TRUE(input.GetButtonDown("Recenter"));
}

TEST_F(GamepadTest, ButtonsTheTriggerAndTheStickPastItsDeadZoneMakeThePadTheDeviceInUse) {
    // A stick resting a little off centre is no use of the pad.
    pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.15f);
    // 0.15 is inside the dead zone, as in the steering test, so the device stays the one the input
    // system started with.
    StepFrames(1);
    EXPECT_EQ(input.DeviceInUse(), InputDevice::KeyboardMouse);
    const std::function<void()> uses[] = {
        [&] { pad->SetButton(SDL_CONTROLLER_BUTTON_X, true); },
        [&] { pad->SetTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f); },
        [&] { pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTY, -0.8f); },
    };
    for (std::size_t i = 0; i < std::size(uses); ++i) {
        SCOPED_TRACE(i);
        // Switching back first makes each use prove itself; otherwise the Gamepad left by the
        // round before would satisfy the check. The controls stay pressed from round to round and
        // are let go together further down.
        input.UseDevice(InputDevice::KeyboardMouse);
        uses[i]();
        StepFrames(1);
        EXPECT_EQ(input.DeviceInUse(), InputDevice::Gamepad);
    }
    // Letting go is no use either.
    input.UseDevice(InputDevice::Touch);
    pad->SetButton(SDL_CONTROLLER_BUTTON_X, false);
    pad->SetTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    // Three releases arrive in one frame, among them the stick moving from -0.8 to the centre. A
    // stick movement that ends inside the dead zone must not count as use.
    StepFrames(1);
    EXPECT_EQ(input.DeviceInUse(), InputDevice::Touch);
}

TEST_F(GamepadTest, TheDpadSteersAsTheStickPushedAllTheWayAndOverridesIt) {
    const struct {
        SDL_GameControllerButton button;
        float horizontal, vertical;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, 0.0f, 1.0f},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0.0f, -1.0f},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1.0f, 0.0f},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        pad->SetButton(c.button, true);
        StepFrames(1);
        // Exact comparison works here, unlike for the stick, because a d-pad direction is a plain
        // 1 or -1 with no analogue rounding.
        EXPECT_EQ(input.GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(input.GetAxisRaw("Vertical"), c.vertical);
        pad->SetButton(c.button, false);
        StepFrames(1);
        EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
        EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
    }
    // Left on the d-pad wins over the stick pushed half right; the stick's other axis stays.
    pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.6f);
    // The stick alone would give 0.5 at 0.6. The expected -1 shows that the d-pad replaces the
    // value and is not added to it, which would give -0.5.
    pad->SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    StepFrames(1);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
    pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);
    // The override works per axis: the d-pad still owns Horizontal while Vertical comes from the
    // stick. The pair (-1, 1) is not shortened to length 1.
    StepFrames(1);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_NEAR(input.GetAxisRaw("Vertical"), 1.0f, 1e-3);
}

TEST_F(GamepadTest, UnpluggingAPadLetsGoOfWhatItHeld) {
    pad->SetButton(SDL_CONTROLLER_BUTTON_A, true);
    pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
    StepFrames(1);
    ASSERT_TRUE(input.GetButton("Jump"));
    pad->Unplug();
    // No button or axis was reset by hand, so the release edge and the zero axis below can only
    // come from the pad going away.
    StepFrames(1);
    EXPECT_EQ(gamepads->PadCount(), 0);
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(GamepadTest, APadPluggedInLaterIsOpenedAndReadToo) {
    // A local, so it is destroyed at the end of the test body, before the fixture's destructor
    // ends the engine.
    VirtualPad second;
    ASSERT_TRUE(second.Ok());
    StepFrames(1);
    EXPECT_EQ(gamepads->PadCount(), 2);
    second.SetButton(SDL_CONTROLLER_BUTTON_X, true);
    pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, -0.6f);
    second.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
    // The pads pull in opposite directions: -0.6 becomes -0.5 after the dead zone and 1.0 stays
    // 1.0. The stronger one wins outright; adding them would give 0.5.
    StepFrames(1);
    EXPECT_TRUE(input.GetButton("Fire1"));
    EXPECT_NEAR(input.GetAxisRaw("Horizontal"), 1.0f, 1e-3);  // the larger deflection
    // One pad letting go of a button the other never held.
    pad->SetButton(SDL_CONTROLLER_BUTTON_X, false);
    StepFrames(1);
    EXPECT_TRUE(input.GetButton("Fire1"));
}

}  // namespace
