/*
 * Drives a transparent touch area that hands its touches on to an on-screen joystick. The
 * constructor builds the background, the knob and the area, links them and steps one frame so that
 * they start. The tests then press inside the area, read positions at once, and read the axis
 * after a further frame.
 */
#include "engine/input/Input.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/UiTest.h"
#include "world/JoystickTouchArea.h"

namespace vantry {

using namespace engine;

namespace {

// The left half of the screen is the touch area; the stick rests at (300, 300) under it.
class JoystickTouchAreaTest : public vantry::test::UiTest {
protected:
    JoystickTouchAreaTest() {
        SceneObject& canvas = MakeCanvas().GetSceneObject();
        back_ = &MakeRect(canvas, "JoystickBack", {-340, -60}, {260, 260}).GetSceneObject();
        back_->AddComponent<Image>();
        SceneObject& knob =
            MakeRect(canvas, "JoystickKnob", {-340, -60}, {120, 120}).GetSceneObject();
        knob.AddComponent<Image>();
        stick_ = &knob.AddComponent<OnScreenJoystick>();
        // Centred 320 left of the middle and 640 wide, the area covers x from 0 to 640. It is made
        // after the knob, so it lies on top and gets the press.
        RectTransform& area = MakeRect(canvas, "TouchArea", {-320, 0}, {640, 720});
        // The image gives the pointer something to hit, and the clear colour keeps it invisible.
        area.GetSceneObject().AddComponent<Image>().color = Color::Clear();
        touchArea_ = &area.GetSceneObject().AddComponent<JoystickTouchArea>();
        touchArea_->joystick = stick_;
        touchArea_->backJoystick = &back_->GetTransform();
        StepFrames(1);
    }
    static Vector2 At(const Component& c) { return Vector2(c.GetTransform().Position()); }

    SceneObject* back_ = nullptr;
    OnScreenJoystick* stick_ = nullptr;
    JoystickTouchArea* touchArea_ = nullptr;
};

TEST_F(JoystickTouchAreaTest, ATouchAnywhereOnTheAreaRecentresKnobBackgroundAndRestingPlace) {
    ASSERT_EQ(stick_->StartPosition(), Vector3(300, 300, 0));
    // The last touch is at the stick's first resting place, but by then the stick rests at (500,
    // 600), so it has to move again.
    for (Vector2 touch : {Vector2(120, 90), Vector2(500, 600), Vector2(300, 300)}) {
        Events().PointerDown(1, touch);
        EXPECT_EQ(At(*stick_), touch);
        EXPECT_EQ(Vector2(stick_->StartPosition()), touch);
        EXPECT_EQ(Vector2(back_->GetTransform().Position()), touch);
        // The press alone moves no axis.
        StepFrames(1);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
        Events().PointerUp(1, touch);
    }
}

TEST_F(JoystickTouchAreaTest, TheAreaPassesDragsAndTheReleaseToTheJoystick) {
    Events().PointerDown(1, {120, 90});
    Events().PointerMove(1, {170, 90});
    StepFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.5f);  // 50 of a 100 range
    EXPECT_EQ(At(*stick_), Vector2(170, 90));
    // The background stays where the thumb came down.
    EXPECT_EQ(Vector2(back_->GetTransform().Position()), Vector2(120, 90));

    Events().PointerUp(1, {170, 90});
    StepFrames(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // The knob goes back to where the touch began, not to the (300, 300) it was built at.
    EXPECT_NEAR(At(*stick_).x, 120.0f, 1e-3f);
    EXPECT_NEAR(At(*stick_).y, 90.0f, 1e-3f);
}

}  // namespace

}  // namespace vantry
