/*
 * Pushes SDL mouse and finger events through the fixture's input chain and checks both ends: what
 * the control did, and what the game reads from the virtual buttons and axes. Events are queued
 * first and take effect when a frame is stepped, so each check follows a step, and events pushed
 * together are handled in the same frame. Positions are screen pixels from the lower left, while
 * widget sizes are canvas units, 1.5 to a pixel.
 */
#include <cmath>
#include <vector>

#include "ControlsTest.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

namespace {

class ClickTest : public vantry::test::ControlsTest {};

TEST_F(ClickTest, AClickInsideAButtonClicksItOnceAndIsNoAttack) {
    // The button covers x 540 to 740 and y 310 to 410. A press that lands on it is kept from the
    // game even if the release misses or the button is disabled, whereas a press beside it arrives
    // as "Fire1".
    struct Case {
        const char* name;
        Vector2 down, up;
        bool interactable;
        int clicks;
        bool attack;  // the press reached the game as "Fire1"
    } cases[] = {
        {"inside", {640, 360}, {650, 365}, true, 1, false},
        {"outside", {900, 360}, {900, 360}, true, 0, true},
        {"pressed inside, released outside", {640, 360}, {900, 360}, true, 0, false},
        {"on a disabled button", {640, 360}, {640, 360}, false, 0, false},
    };
    Image& face = MakeImage(Canvas(), "Play", {640, 360}, {300, 150});  // 200×100 pixels
    auto& button = face.GetSceneObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    for (const Case& c : cases) {
        // One button serves all the cases, so the count starts afresh for each.
        clicks = 0;
        button.SetInteractable(c.interactable);
        // The press gets a frame of its own, because GetButtonDown has to be read in the frame in
        // which the press arrives.
        Mouse(SDL_MOUSEBUTTONDOWN, c.down);
        StepFrames(1);
        EXPECT_EQ(input.GetButtonDown("Fire1"), c.attack) << c.name;
        // The pointer is moved before the release, as a real mouse would do, so a release outside
        // comes after the pointer has left the button.
        Mouse(SDL_MOUSEMOTION, c.up);
        Mouse(SDL_MOUSEBUTTONUP, c.up);
        StepFrames(1);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_FALSE(input.GetButton("Fire1")) << c.name;
    }
}

TEST_F(ClickTest, ATapOnAButtonClicksItToo) {
    Image& face = MakeImage(Canvas(), "Play", {640, 360}, {300, 150});
    auto& button = face.GetSceneObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // Down and up arrive within one frame, and the tap must still count as a click. The second
    // finger taps far outside the button, so the total stays at one.
    Finger(SDL_FINGERDOWN, 5, {600, 340});
    Finger(SDL_FINGERUP, 5, {600, 340});
    Finger(SDL_FINGERDOWN, 6, {100, 100});
    Finger(SDL_FINGERUP, 6, {100, 100});
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
}

class JoystickTest : public vantry::test::ControlsTest {
protected:
    // Reads what the game sees through the static Input, not the stick's own state.
    Vector2 Axes() const {
        return {Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")};
    }
};

TEST_F(JoystickTest, ATouchDragMovesTheKnobAndTheAxesAndTheReleaseRecentresThem) {
    OnScreenJoystick& stick = MakeJoystick({200, 200});
    // The stick is checked for its start position after one frame; the axes and knob positions
    // below are all measured from it.
    StepFrames(1);
    ASSERT_EQ(stick.StartPosition(), Vector3(200, 200, 0));
    // 100 canvas units of travel are 66.7 pixels on this screen.
    const float range = 100.0f / 1.5f;
    // Each target is an absolute position, and the result depends on its offset from the start,
    // not on the move before. The last one is 100 pixels off both ways, about 141 in all, so it is
    // cut back to the 66.7 pixel circle: 0.7071 on each axis and 47.1 pixels of knob travel.
    // Limiting each axis by itself would give 1 and 1.
    struct Move {
        Vector2 to;
        Vector2 axes;
        Vector2 knob;
    } moves[] = {
        {{200 + range / 2, 200}, {0.5f, 0.0f}, {200 + range / 2, 200}},
        {{200, 200 - range}, {0.0f, -1.0f}, {200, 200 - range}},
        {{500, 200}, {1.0f, 0.0f}, {200 + range, 200}},  // held at the edge of its range
        {{300, 300}, {0.7071f, 0.7071f}, {200 + range * 0.7071f, 200 + range * 0.7071f}},
    };
    Finger(SDL_FINGERDOWN, 9, {200, 200});
    StepFrames(1);
    // A press at the centre has no offset yet, so it must not move the axes.
    EXPECT_EQ(Axes(), Vector2(0.0f));
    for (const Move& m : moves) {
        Finger(SDL_FINGERMOTION, 9, m.to);
        StepFrames(1);
        EXPECT_NEAR(Axes().x, m.axes.x, 0.02f) << m.to.x << ", " << m.to.y;
        EXPECT_NEAR(Axes().y, m.axes.y, 0.02f) << m.to.x << ", " << m.to.y;
        EXPECT_NEAR(ScreenPosition(stick).x, m.knob.x, 1.0f);
        EXPECT_NEAR(ScreenPosition(stick).y, m.knob.y, 1.0f);
    }
    // The finger lifts well away from the centre, so the return to zero comes from the release and
    // not from where the finger was.
    Finger(SDL_FINGERUP, 9, {300, 300});
    StepFrames(1);
    EXPECT_EQ(Axes(), Vector2(0.0f));
    EXPECT_NEAR(ScreenPosition(stick).x, 200.0f, 1e-3f);
    EXPECT_NEAR(ScreenPosition(stick).y, 200.0f, 1e-3f);
}

TEST_F(JoystickTest, AStickForOneAxisLeavesTheOtherAlone) {
    OnScreenJoystick& stick = MakeJoystick({200, 200});
    stick.axesToUse = JoystickAxes::OnlyHorizontal;
    StepFrames(1);
    Finger(SDL_FINGERDOWN, 1, {200, 200});
    Finger(SDL_FINGERMOTION, 1, {230, 260});
    StepFrames(1);
    // 30 pixels of the 66.7 pixel range give 0.45. The 60 pixels upwards must reach neither the
    // vertical axis nor the knob's height.
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), 30.0f / (100.0f / 1.5f), 0.02f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    EXPECT_NEAR(ScreenPosition(stick).y, 200.0f, 0.5f);
}

TEST_F(JoystickTest, DisablingTheStickMidDragCentresItsAxes) {
    OnScreenJoystick& stick = MakeJoystick({200, 200});
    StepFrames(1);
    Finger(SDL_FINGERDOWN, 1, {200, 200});
    Finger(SDL_FINGERMOTION, 1, {250, 200});
    StepFrames(1);
    // 50 of 66.7 pixels is 0.75, so the stick is clearly deflected before it is switched off.
    ASSERT_GT(Input::GetAxisRaw("Horizontal"), 0.5f);
    // The finger stays down, so no release event can centre the axis: deactivating the stick has
    // to do it.
    stick.GetSceneObject().SetActive(false);
    StepFrames(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

class HeldButtonTest : public vantry::test::ControlsTest {};

TEST_F(HeldButtonTest, EachButtonHoldsItsVirtualButtonWhilePressed) {
    for (const char* name : {"Fire1", "Jump", "Flying"}) {
        SCOPED_TRACE(name);
        OnScreenButton& held = MakeHeldButton(name, {1100, 150});
        // Counts the presses and releases seen by frames and by physics steps, under the same
        // button name.
        auto& probe = ActiveScene().CreateObject("probe").AddComponent<vantry::test::ButtonProbe>();
        probe.button = name;
        Finger(SDL_FINGERDOWN, 1, {1100, 150});
        StepFrames(1);
        EXPECT_TRUE(held.IsHeld());
        EXPECT_TRUE(Input::GetButtonDown(name));
        // The finger is still down, so the button stays held, but its "down" belongs to the first
        // frame alone.
        StepFrames(3);
        EXPECT_TRUE(Input::GetButton(name));
        EXPECT_FALSE(Input::GetButtonDown(name));
        Finger(SDL_FINGERUP, 1, {1100, 150});
        StepFrames(1);
        EXPECT_TRUE(Input::GetButtonUp(name));
        EXPECT_FALSE(Input::GetButton(name));
        // Extra frames after the release would bring out a repeated report in the probe's counts.
        StepFrames(3);
        // Seen once by the frame and once by the physics steps, however many steps ran.
        EXPECT_EQ(probe.downFrames.size(), 1u);
        EXPECT_EQ(probe.upFrames.size(), 1u);
        EXPECT_EQ(probe.downSteps.size(), 1u);
        EXPECT_EQ(probe.upSteps.size(), 1u);
        // Not an attack, whatever it holds.
        if (std::string(name) != "Fire1") {
            EXPECT_FALSE(Input::GetButton("Fire1"));
        }
        // The next round puts its button on the same spot, so this one has to be gone before the
        // next finger lands.
        DestroyImmediate(held.GetSceneObject());
        DestroyImmediate(probe.GetSceneObject());
    }
}

// The faces are 133 pixels wide, about 1033 to 1167 and 833 to 967, so they do not overlap.
// Fingers 1 and 3 both land on the first, which must hold until the second of them lifts.
TEST_F(HeldButtonTest, TwoFingersOnTwoButtonsHoldBothAndOneButtonWaitsForItsLastFinger) {
    MakeHeldButton("Fire1", {1100, 150});
    MakeHeldButton("Flying", {900, 150});
    Finger(SDL_FINGERDOWN, 1, {1100, 150});
    Finger(SDL_FINGERDOWN, 2, {900, 150});
    Finger(SDL_FINGERDOWN, 3, {1120, 170});
    StepFrames(1);
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_TRUE(Input::GetButton("Flying"));
    Finger(SDL_FINGERUP, 1, {1100, 150});
    StepFrames(1);
    EXPECT_TRUE(Input::GetButton("Fire1"));
    Finger(SDL_FINGERUP, 3, {1120, 170});
    StepFrames(1);
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_TRUE(Input::GetButton("Flying"));
}

TEST_F(HeldButtonTest, AHiddenButtonLetsGoAndADisabledOneTakesNoPress) {
    OnScreenButton& fly = MakeHeldButton("Flying", {900, 150});
    Finger(SDL_FINGERDOWN, 1, {900, 150});
    StepFrames(1);
    ASSERT_TRUE(Input::GetButton("Flying"));
    // The jetpack ran out: its button goes away under the thumb.
    fly.GetSceneObject().SetActive(false);
    StepFrames(1);
    EXPECT_FALSE(Input::GetButton("Flying"));
    EXPECT_TRUE(Input::GetButtonUp("Flying"));
    // Ends the first touch after its button has gone, before another finger is used.
    Finger(SDL_FINGERUP, 1, {900, 150});

    OnScreenButton& jump = MakeHeldButton("Jump", {1100, 150});
    // A Button on the same object decides whether presses are taken: once it is not interactable,
    // the held button beside it ignores the finger too.
    auto& look = jump.GetSceneObject().AddComponent<Button>();
    look.SetInteractable(false);
    Finger(SDL_FINGERDOWN, 2, {1100, 150});
    StepFrames(1);
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(jump.IsHeld());
}

}  // namespace
