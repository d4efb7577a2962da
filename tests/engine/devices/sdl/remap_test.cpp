// Remapped keys and pad buttons through SDL's event queue, and catching the next control to
// bind it.
#include <memory>

#include "engine/devices/sdl/SdlInputFixture.h"
#include "engine/input/InputBindings.h"
#include "engine/input/SdlGameControllerInput.h"
#include "engine/input/SdlKeyboardInput.h"
#include "support/VirtualPad.h"

using namespace engine;
using vantry::test::VirtualPad;

namespace {

using Kind = InputControl::Kind;

// Keyboard and pad sources run side by side on one set of bindings, so a test can remap either and
// check that the other is left alone.
class RemapTest : public vantry::test::SdlInputTest {
protected:
    RemapTest() : pad(std::make_unique<VirtualPad>()) {
        input.AddSource<SdlKeyboardInput>(pump);
        gamepads = &input.AddSource<SdlGameControllerInput>(pump);
    }
    ~RemapTest() override {
        // Unplugs the pad while the engine still runs; as a member it would otherwise be destroyed
        // only after EndEngine().
        pad.reset();
        EndEngine();
    }
    void SetUp() override {
        SdlInputTest::SetUp();
        ASSERT_TRUE(pad->Ok()) << SDL_GetError();
        StepFrames(1);
        ASSERT_EQ(gamepads->PadCount(), 1);
    }
    // Names one place in the bindings. `index` tells apart several controls of the same kind for
    // one action: MoveLeft has A at 0 and the left arrow at 1.
    static InputBindings::Slot Slot(const char* action, Kind kind, int index = 0) {
        return {InputBindings::FindAction(action), kind, index};
    }
    void Bind(const char* action, Kind kind, int index, InputControl control) {
        // Works on a copy, because a change takes effect only when the whole set is handed back
        // through SetBindings(). The other slots keep what they had.
        InputBindings b = input.Bindings();
        b.Set(Slot(action, kind, index), control);
        input.SetBindings(b);
    }
    // Ends in the frame that handles the release, so a caller can check GetButtonUp() afterwards
    // but no longer GetButtonDown().
    void Tap(SDL_Scancode key) {
        Key(key, true);
        StepFrames(1);
        Key(key, false);
        StepFrames(1);
    }

    std::unique_ptr<VirtualPad> pad;
    SdlGameControllerInput* gamepads = nullptr;
};

TEST_F(RemapTest, ARemappedKeyOrButtonFeedsItsNewActionAndTheOldOneNothing) {
    Bind("Jump", Kind::Key, 0, InputControl::Key(SDL_SCANCODE_K));
    Bind("MoveLeft", Kind::Key, 0, InputControl::Key(SDL_SCANCODE_H));
    Bind("Fire1", Kind::PadButton, 0, InputControl::PadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
    // B keeps its Cancel binding, since only the MoveRight slot is written. One button may
    // therefore feed two actions.
    Bind("MoveRight", Kind::PadButton, 0, InputControl::PadButton(SDL_CONTROLLER_BUTTON_B));
    // Hints name the new ones.
    EXPECT_EQ(BindingLabel(InputDevice::KeyboardMouse, "Jump"), "K");
    EXPECT_EQ(BindingLabel(InputDevice::KeyboardMouse, "MoveLeft"), "H");
    EXPECT_EQ(BindingLabel(InputDevice::Gamepad, "Fire1"), "LB");

    Key(SDL_SCANCODE_K, true);
    Key(SDL_SCANCODE_H, true);
    StepFrames(1);
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_FALSE(input.GetButton("Submit")) << "Space confirms still, K does not";
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_TRUE(input.GetButton("NavigateLeft")) << "and steps the focus";
    // The new keys come up and the old ones go down in the same frame, so the checks below see
    // only what Space and A still do.
    Key(SDL_SCANCODE_K, false);
    Key(SDL_SCANCODE_H, false);
    Key(SDL_SCANCODE_SPACE, true);
    Key(SDL_SCANCODE_A, true);
    StepFrames(1);
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_TRUE(input.GetButton("Submit"));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f) << "A was MoveLeft's first key";
    Key(SDL_SCANCODE_SPACE, false);
    Key(SDL_SCANCODE_A, false);
    // Bind() replaced index 0 alone, so the arrow at index 1 must still steer left.
    Key(SDL_SCANCODE_LEFT, true);
    StepFrames(1);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f) << "its second key is as it was";
    // This release is handled together with the pad's presses below. Were the arrow still down,
    // Horizontal would not be a clean test of B.
    Key(SDL_SCANCODE_LEFT, false);

    pad->SetButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    pad->SetButton(SDL_CONTROLLER_BUTTON_B, true);
    StepFrames(1);
    EXPECT_TRUE(input.GetButton("Fire1"));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f) << "a button bound to a direction steers";
    EXPECT_TRUE(input.GetButton("NavigateRight"));
    EXPECT_TRUE(input.GetButton("Cancel")) << "B is back as well: both were asked for";
    pad->SetButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    pad->SetButton(SDL_CONTROLLER_BUTTON_B, false);
    // X was Fire1's button before the remap and must now leave it alone.
    pad->SetButton(SDL_CONTROLLER_BUTTON_X, true);
    StepFrames(1);
    EXPECT_FALSE(input.GetButton("Fire1"));
}

TEST_F(RemapTest, AKeyHeldWhileTheBindingsChangeFeedsItsNewAction) {
    Key(SDL_SCANCODE_K, true);
    pad->SetButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    StepFrames(1);
    EXPECT_FALSE(input.GetButton("Jump"));
    // K is already down and sends no further event, so Jump can only come from applying the new
    // bindings to controls that are held.
    Bind("Jump", Kind::Key, 0, InputControl::Key(SDL_SCANCODE_K));
    Bind("Flying", Kind::PadButton, 0, InputControl::PadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
    StepFrames(1);
    EXPECT_TRUE(input.GetButton("Jump"));
    EXPECT_TRUE(input.GetButton("Flying"));
    // The same the other way round: both controls stay down, but under the defaults they no longer
    // feed these actions, which have to let go.
    input.SetBindings(InputBindings::Defaults());
    StepFrames(1);
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_FALSE(input.GetButton("Flying"));
}

TEST_F(RemapTest, ACaptureTakesTheNextControlOfItsKindAndPressesNothing) {
    InputControl caught;
    EXPECT_FALSE(input.TakeCaptureResult(caught)) << "no capture begun";

    // Enter pressed the slot's button and is still down: its release passes.
    Key(SDL_SCANCODE_RETURN, true);
    StepFrames(1);
    // Enter is down at this point, but a capture waits for a new press, so a key that was already
    // held is not caught.
    input.BeginCapture(Kind::Key);
    Key(SDL_SCANCODE_RETURN, false);
    pad->SetButton(SDL_CONTROLLER_BUTTON_B, true);  // another kind: kept, ignored
    Key(SDL_SCANCODE_F12, true);                    // reserved: ignored
    StepFrames(1);
    EXPECT_TRUE(input.GetButtonUp("Submit"));
    // B would normally press Cancel. During a capture, presses of the other kind are held back as
    // well as not caught.
    EXPECT_FALSE(input.GetButton("Cancel"));
    EXPECT_TRUE(input.IsCapturing());
    EXPECT_FALSE(input.TakeCaptureResult(caught));
    pad->SetButton(SDL_CONTROLLER_BUTTON_B, false);
    Key(SDL_SCANCODE_F12, false);
    Key(SDL_SCANCODE_SPACE, true);
    StepFrames(1);
    EXPECT_FALSE(input.GetButton("Jump")) << "the caught key presses nothing";
    // Catching a control ends the capture by itself; the result then waits until it is taken.
    EXPECT_FALSE(input.IsCapturing());
    ASSERT_TRUE(input.TakeCaptureResult(caught));
    EXPECT_EQ(caught, InputControl::Key(SDL_SCANCODE_SPACE));
    EXPECT_FALSE(input.TakeCaptureResult(caught)) << "taken once";
    // The caught key has to come up before it can be pressed anew. Only then does the tap below
    // count as an ordinary press of Jump.
    Key(SDL_SCANCODE_SPACE, false);
    StepFrames(1);
    Tap(SDL_SCANCODE_SPACE);
    EXPECT_TRUE(input.GetButtonUp("Jump")) << "after the capture keys work again";

    input.BeginCapture(Kind::PadButton);
    pad->SetButton(SDL_CONTROLLER_BUTTON_A, true);
    StepFrames(1);
    EXPECT_FALSE(input.GetButton("Jump"));
    ASSERT_TRUE(input.TakeCaptureResult(caught));
    EXPECT_EQ(caught, InputControl::PadButton(SDL_CONTROLLER_BUTTON_A));
    pad->SetButton(SDL_CONTROLLER_BUTTON_A, false);
    StepFrames(1);
}

TEST_F(RemapTest, EscOrCancelCaptureEndsACaptureWithNothing) {
    for (bool byEsc : {true, false}) {
        SCOPED_TRACE(byEsc ? "Esc" : "CancelCapture");
        // The capture waits for a pad button, yet Esc on the keyboard ends it: cancelling does not
        // depend on the kind.
        input.BeginCapture(Kind::PadButton);
        if (byEsc) {
            Key(SDL_SCANCODE_ESCAPE, true);
        } else {
            input.CancelCapture();
        }
        StepFrames(1);
        EXPECT_FALSE(input.GetButton("Cancel")) << "Esc ends the capture, not the screen";
        // Starts out as a real key, so that finding it empty afterwards proves the call wrote to
        // it. A cancelled capture does have a result, an empty one, whereas an unfinished capture
        // returns false.
        InputControl caught = InputControl::Key(SDL_SCANCODE_K);
        ASSERT_TRUE(input.TakeCaptureResult(caught));
        EXPECT_TRUE(caught.IsNone());
        // In the CancelCapture round Esc never went down, so this release has nothing to end.
        Key(SDL_SCANCODE_ESCAPE, false);
        StepFrames(1);
    }
    // Once no capture is running, Esc is an ordinary Cancel again.
    Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(input.GetButtonUp("Cancel"));
}

}  // namespace
