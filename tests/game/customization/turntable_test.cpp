/*
 * Checks the turntable that spins the menu's pig while a turn button is held. A press turns the
 * table once straight away, and each physics step adds the same angle until a release, a pause or
 * the hiding of the preview stops it. The fixture opens the skins screen and notes the starting
 * rotation, and angles are measured from there. Expected angles come from the count of physics
 * steps that ran, not from the count of frames.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "LooksTest.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "menu/customization/CustomizationCharacterRotation.h"
#include "utils/EventTriggerCallbacks.h"

namespace vantry::test {
namespace {

using Quillmarsh::Menu::Customization::CustomizationCharacterRotation;

// The turntable under the looks screens' picture of the pig.
class TurntableTest : public LooksTest {
protected:
    TurntableTest() {
        BuildMenu();
        StepFrames(1);
        OpenSkins();
        // Taken after the screen is open, so a turn made while opening is not counted.
        start = Table().rotationObj->LocalRotation();
    }
    CustomizationCharacterRotation& Table() { return *menu.looks.turntable; }
    EventTriggerCallbacks& Right() { return *menu.looks.turnRight; }
    EventTriggerCallbacks& Left() { return *menu.looks.turnLeft; }
    // Degrees turned about the table's own up axis since the test began, anticlockwise positive.
    float Turned() const {
        // Removing the start rotation leaves the turn in the table's own frame, and a turn about
        // up has no x or z part.
        const engine::Quaternion q =
            glm::inverse(start) * menu.looks.turntable->rotationObj->LocalRotation();
        EXPECT_NEAR(q.x, 0.0f, 1e-5f) << "a turn about up only";
        EXPECT_NEAR(q.z, 0.0f, 1e-5f) << "a turn about up only";
        // For a turn by a about up, y is sin(a/2) and w is cos(a/2), hence the doubling: at 90
        // degrees both are about 0.707, atan2 gives 45, and twice that is 90. The result wraps
        // past a full turn, so tests must stay below one.
        return glm::degrees(2.0f * std::atan2(q.y, q.w));
    }
    // Degrees one physics step turns.
    float PerStep() { return engine::Time::kFixedDeltaTime * Table().rotationSpeed; }

    engine::Quaternion start;
};

TEST_F(TurntableTest, HoldingTheRightButtonTurnsAnticlockwiseOnceAtOnceAndOncePerPhysicsStep) {
    ASSERT_GT(Table().rotationSpeed, 0.0f);
    const auto stepsBefore = engine::Time::FixedStepCount();
    Press(Right());
    EXPECT_NEAR(Turned(), PerStep(), 1e-3f) << "the first turn comes with the press";
    StepFrames(9);
    const auto steps = engine::Time::FixedStepCount() - stepsBefore;
    ASSERT_GT(steps, 3u);
    // The extra one is the turn made by the press: nine steps give ten turns.
    EXPECT_NEAR(Turned(), PerStep() * static_cast<float>(1 + steps), 1e-2f);

    Release(Right());
    const float turned = Turned();
    StepFrames(10);
    EXPECT_FLOAT_EQ(Turned(), turned) << "released: the turn stops";
}

TEST_F(TurntableTest, PressingLeftWhileRightIsHeldSwitchesTheDirectionAndEitherReleaseStops) {
    auto steps = engine::Time::FixedStepCount();
    // Pointers 0 and 1 act as two fingers, so right stays held while left is pressed.
    Press(Right(), 0);
    StepFrames(12);
    const auto rightSteps = 1 + (engine::Time::FixedStepCount() - steps);
    steps = engine::Time::FixedStepCount();
    Press(Left(), 1);
    StepFrames(6);
    const auto leftSteps = 1 + (engine::Time::FixedStepCount() - steps);
    // Twelve frames of right against six of left keep the net turn positive. The counts become
    // floats before the subtraction below, so it cannot wrap if they are unsigned.
    ASSERT_GT(rightSteps, leftSteps);
    EXPECT_NEAR(Turned(),
                PerStep() * (static_cast<float>(rightSteps) - static_cast<float>(leftSteps)),
                1e-2f);

    Release(Right(), 0);  // left is still held, but a release stops the turn
    const float turned = Turned();
    StepFrames(6);
    EXPECT_FLOAT_EQ(Turned(), turned);
    Release(Left(), 1);
    StepFrames(3);
    EXPECT_FLOAT_EQ(Turned(), turned);
}

TEST_F(TurntableTest, TheTurnStandsWhileTheGameIsPausedAndEndsWithThePreview) {
    Press(Right());
    // The scale is static state and is put back to 1 below. The check in between is an EXPECT, so
    // that happens even when it fails.
    engine::Time::SetTimeScale(0.0f);
    const float turned = Turned();
    StepFrames(10);
    EXPECT_FLOAT_EQ(Turned(), turned) << "no physics steps, no turn";
    engine::Time::SetTimeScale(1.0f);
    StepFrames(3);
    EXPECT_GT(Turned(), turned);

    // Leaving the looks screens while the button is still held hides the preview, which ends
    // the turn; the preview camera stops drawing too.
    EXPECT_TRUE(menu.looks.previewCamera->IsActiveAndEnabled());
    PressBack();
    EXPECT_FALSE(menu.looks.previewCamera->IsActiveAndEnabled());
    // Measured after the preview is hidden, with the button still down, so any later turn would
    // come from the held press.
    const float after = Turned();
    StepFrames(5);
    EXPECT_FLOAT_EQ(Turned(), after);
    Release(Right());
}

}  // namespace
}  // namespace vantry::test
