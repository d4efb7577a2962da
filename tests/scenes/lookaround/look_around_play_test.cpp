/*
 * Plays the opened scene through named axes and buttons and checks what the pig, its follow camera
 * and the display do. Input set on the script takes effect as frames are stepped, so the tests set
 * it, step, release it and then compare positions, yaw or component state. Camera checks mostly
 * use the ground offset from the pig: its dot product with the pig's forward direction is negative
 * when the camera is behind. Distances and angles have tolerances because movement and camera
 * easing are simulated frame by frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/SceneCatalog.h"
#include "scenes/lookaround/CityBlock.h"
#include "scenes/lookaround/LookAroundScene.h"
#include "support/EngineFixture.h"
#include "world/FollowCamera.h"
#include "world/Player.h"

namespace vantry {

using namespace engine;

namespace {

// The look-around as `vantry` opens it, headless: real physics, scripted input.
class LookAroundPlayTest : public vantry::test::EngineTest {
protected:
    // The scenes must be registered before one can be loaded by name. A fatal assertion here keeps
    // GoogleTest from running the test body, so the tests can use hero_ and camera_ without null
    // checks.
    void SetUp() override {
        script_ = &InputService().AddSource<ScriptedInput>();
        vantry::scenes::RegisterAll(GetEngine());
        ASSERT_TRUE(GetEngine().Scenes().LoadSceneNow(vantry::scenes::lookaround::kSceneName));
        hero_ = FindObject("Pig");
        camera_ = Camera::Main();
        ASSERT_NE(hero_, nullptr);
        ASSERT_NE(camera_, nullptr);
        StepFrames(30);  // the pig settles on the street
    }

    ScriptedInput& Script() { return *script_; }
    Transform& Hero() { return hero_->GetTransform(); }
    Camera& MainCamera() { return *camera_; }
    LocomotionController& Locomotion() { return *hero_->GetComponent<LocomotionController>(); }
    // The camera's offset from the hero along the ground, metres.
    Vector3 CameraOffset() {
        // Height is dropped so that the length is a ground distance; tests that care about height
        // compare y themselves.
        Vector3 d = MainCamera().GetTransform().Position() - Hero().Position();
        d.y = 0.0f;
        return d;
    }
    // Puts back to zero just the axis it was given. An axis set directly on the script stays held
    // throughout, which is how a test presses two at once.
    void Hold(std::string_view axis, float value, int frames) {
        Script().SetAxis(std::string(axis), value);
        StepFrames(frames);
        Script().SetAxis(std::string(axis), 0.0f);
    }

private:
    ScriptedInput* script_ = nullptr;
    SceneObject* hero_ = nullptr;
    Camera* camera_ = nullptr;
};

TEST_F(LookAroundPlayTest, ThePigStandsOnTheStreetWithTheCameraBehindAndAbove) {
    EXPECT_NEAR(Hero().Position().y, vantry::scenes::lookaround::kGroundTop, 0.05f);
    EXPECT_TRUE(Locomotion().IsGrounded());
    const Vector3 offset = CameraOffset();
    EXPECT_NEAR(glm::length(offset), 6.0f, 0.3f);
    // The offset is not normalised here: at a length of 6, a dot product below -5.5 keeps the
    // camera within about 24 degrees of straight behind.
    EXPECT_LT(glm::dot(offset, Hero().Forward()), -5.5f);  // behind, not beside
    EXPECT_GT(MainCamera().GetTransform().Position().y, Hero().Position().y + 3.0f);
}

TEST_F(LookAroundPlayTest, ForwardWalksThePigUpTheStreetAndTheCameraFollows) {
    const Vector3 start = Hero().Position();
    Hold(InputNames::Vertical, 1.0f, 120);
    const Vector3 moved = Hero().Position() - start;
    EXPECT_GT(moved.z, 3.0f);
    EXPECT_LT(std::abs(moved.x), 0.5f);
    StepFrames(30);  // the camera catches up
    EXPECT_NEAR(glm::length(CameraOffset()), 6.0f, 0.5f);
    EXPECT_LT(CameraOffset().z, -5.0f);
}

TEST_F(LookAroundPlayTest, WalkingAwayAtASlantSwingsTheCameraRoundBehindThePig) {
    auto& follow = *MainCamera().GetSceneObject().GetComponent<FollowCamera>();
    const float startYaw = follow.Yaw();
    // Vertical stays at 1 while Hold runs Horizontal at -0.6, a heading about 31 degrees left of
    // forward (the arctangent of 0.6). That leaves room for the yaw to fall by the 20 degrees
    // asked for below.
    Script().SetAxis(std::string(InputNames::Vertical), 1.0f);
    Hold(InputNames::Horizontal, -0.6f, 90);
    Script().SetAxis(std::string(InputNames::Vertical), 0.0f);
    EXPECT_LT(follow.Yaw(), startYaw - 20.0f);
    StepFrames(30);
    const Vector3 offset = CameraOffset();
    // With unit vectors, -0.8 allows about 37 degrees to either side of straight behind.
    EXPECT_LT(glm::dot(Normalized(offset), Hero().Forward()), -0.8f) << "behind the pig again";

    // Standing still, the camera keeps its bearing.
    const float resting = follow.Yaw();
    StepFrames(60);
    EXPECT_FLOAT_EQ(follow.Yaw(), resting);
}

// Held to one side, the pig goes one straight way while the camera swings in behind it: the
// keys keep the way they were pressed for, however the camera turns by itself.
TEST_F(LookAroundPlayTest, WalkingSidewaysGoesStraightWhileTheCameraSwingsInBehind) {
    auto& follow = *MainCamera().GetSceneObject().GetComponent<FollowCamera>();
    const float startYaw = follow.Yaw();
    const Vector3 start = Hero().Position();
    Script().SetAxis(std::string(InputNames::Horizontal), -1.0f);
    std::vector<Vector3> path;
    // Every frame's position is kept, because the end point alone would not show a curve that bent
    // away and came back.
    for (int i = 0; i < 150; ++i) {
        StepFrames(1);
        path.push_back(Hero().Position());
    }
    Script().SetAxis(std::string(InputNames::Horizontal), 0.0f);
    EXPECT_LT(Hero().Position().x, start.x - 5.0f);
    for (const Vector3& at : path)
        EXPECT_LT(std::abs(at.z - start.z), 0.3f) << "it ran in a curve";
    // A sideways walk is a quarter turn from the first heading, so a camera swinging in behind has
    // up to 90 degrees to go; 60 shows it did most of that.
    EXPECT_LT(follow.Yaw(), startYaw - 60.0f) << "the camera did not follow round";
    StepFrames(60);
    EXPECT_LT(glm::dot(Normalized(CameraOffset()), Hero().Forward()), -0.8f) << "not behind";
}

// Dragging the mouse with its right button turns the camera, and forward is then where the
// camera looks.
TEST_F(LookAroundPlayTest, DraggingTheMouseTurnsTheCameraAndForwardGoesWhereItLooks) {
    auto& follow = *MainCamera().GetSceneObject().GetComponent<FollowCamera>();
    const float startYaw = follow.Yaw();
    // Six frames at 0.5 add up to 3 axis units. For 90 degrees that is 30 degrees a unit, or 0.3
    // degrees for each of the 300 pixels.
    Hold(InputNames::MouseX, 0.5f, 6);  // 300 pixels to the right
    EXPECT_NEAR(follow.Yaw(), startYaw + 90.0f, 1.0f);
    const Vector3 start = Hero().Position();
    Hold(InputNames::Vertical, 1.0f, 90);
    const Vector3 moved = Hero().Position() - start;
    // After a quarter turn to the right the camera looks along +x, so forward now changes x and
    // leaves z nearly alone.
    EXPECT_GT(moved.x, 3.0f);
    EXPECT_LT(std::abs(moved.z), 0.5f);
}

TEST_F(LookAroundPlayTest, RecenterSwingsTheCameraBackBehindThePig) {
    auto& follow = *MainCamera().GetSceneObject().GetComponent<FollowCamera>();
    // 120 degrees in 48 frames is 2.5 degrees a frame. From straight behind, that brings the
    // camera past the pig's side, where the dot product is about +0.5.
    Hold(InputNames::LookHorizontal, 1.0f, 48);  // about 120 degrees round
    EXPECT_GT(glm::dot(Normalized(CameraOffset()), Hero().Forward()), 0.0f) << "still behind";
    StepFrames(30);
    EXPECT_GT(glm::dot(Normalized(CameraOffset()), Hero().Forward()), 0.0f)
        << "it swung back by itself while the pig stood";
    Script().Press(InputNames::Recenter);
    StepFrames(2);
    Script().Release(InputNames::Recenter);
    StepFrames(40);
    EXPECT_LT(glm::dot(Normalized(CameraOffset()), Hero().Forward()), -0.95f);
    // The swing must also end at full distance, not with the camera left pulled in.
    EXPECT_NEAR(follow.CurrentDistance(), follow.distance, 0.01f);
}

// With its back to a building the camera comes in front of the wall, never behind it.
TEST_F(LookAroundPlayTest, TheCameraStaysInFrontOfAWallBehindThePig) {
    auto& follow = *MainCamera().GetSceneObject().GetComponent<FollowCamera>();
    // The first building north-east of the crossing spans x 8.5..17.5, z 9.5..18.5: the pig
    // faces west 3 m from its wall.
    Hero().SetPositionAndRotation({5.5f, vantry::scenes::lookaround::kGroundTop, 14.0f},
                                  QuatAngleAxis(-90.0f, Vec3::Up));
    // Facing west, the pig has its back to the wall at x 8.5. A camera 6 m behind it would stand
    // at x 11.5, inside the building, so it has to come closer.
    StepFrames(2);
    // The pig was moved in one jump, so the camera is put at its new place instead of travelling
    // there from the old one.
    follow.SnapToTarget();
    Script().Press(InputNames::Recenter);
    StepFrames(2);
    Script().Release(InputNames::Recenter);
    StepFrames(60);
    const Vector3 camera = MainCamera().GetTransform().Position();
    EXPECT_LT(camera.x, 8.5f - 0.2f) << "behind the wall";
    EXPECT_LT(follow.CurrentDistance(), follow.distance - 2.0f);
    EXPECT_LT(glm::dot(Normalized(CameraOffset()), Hero().Forward()), -0.9f) << "not behind";
    // Nothing between the camera and the pig.
    const Vector3 aim = Hero().Position() + Vector3(0.0f, follow.lookHeight, 0.0f);
    // The ray ends at the point the camera aims at, so anything beyond the pig does not count;
    // triggers are ignored.
    EXPECT_FALSE(Physics::Raycast(camera, Normalized(aim - camera), glm::length(aim - camera),
                                  LayerMask::Bit(LayerMask::kDefaultLayer),
                                  QueryTriggerInteraction::Ignore));
}

TEST_F(LookAroundPlayTest, JumpLiftsThePigOffTheStreetWithItsJumpSound) {
    LogCapture log;
    const float ground = Hero().Position().y;
    Script().Press(InputNames::Jump);
    StepFrames(2);
    Script().Release(InputNames::Jump);
    float highest = ground;
    // The height is sampled after every frame, since the test does not know in which one the jump
    // peaks.
    for (int i = 0; i < 40; ++i) {
        StepFrames(1);
        highest = std::max(highest, Hero().Position().y);
    }
    EXPECT_GT(highest, ground + 0.5f);
    StepFrames(60);
    EXPECT_NEAR(Hero().Position().y, ground, 0.05f) << "and it lands again";
    EXPECT_EQ(log.Count(Log::Level::Error, ""), 0) << "the jump sound found its player";
}

TEST_F(LookAroundPlayTest, Fire1Attacks) {
    EXPECT_FALSE(Locomotion().IsAttacking());
    Script().Press(InputNames::Fire1);
    StepFrames(2);
    Script().Release(InputNames::Fire1);
    EXPECT_TRUE(Locomotion().IsAttacking());
}

TEST_F(LookAroundPlayTest, ABuildingStopsThePig) {
    // The first building north-east of the crossing spans x 8.5..17.5, z 9.5..18.5.
    Hero().SetPosition({2.0f, vantry::scenes::lookaround::kGroundTop, 13.0f});
    StepFrames(5);
    // The wall is 6.5 m away and z 13 lies within its span, so the pig walks straight into it.
    // Below, the upper bound shows it did not get through, and the lower one that it really walked
    // there instead of sticking near x 2.
    Hold(InputNames::Horizontal, 1.0f, 400);
    EXPECT_LT(Hero().Position().x, 8.5f);
    EXPECT_GT(Hero().Position().x, 6.0f);
}

TEST_F(LookAroundPlayTest, CancelEndsTheRun) {
    // Checked first, so that the request seen below can be put down to the button.
    EXPECT_FALSE(GetEngine().QuitRequested());
    Script().Press(InputNames::Cancel);
    StepFrames(1);
    EXPECT_TRUE(GetEngine().QuitRequested());
}

TEST_F(LookAroundPlayTest, TheCameraCullsPropsNearerThanBuildings) {
    const auto& distances = MainCamera().LayerCullDistances();
    EXPECT_FLOAT_EQ(distances[vantry::scenes::lookaround::kPropLayer], 70.0f);
    EXPECT_FLOAT_EQ(distances[0], 0.0f);
}

TEST_F(LookAroundPlayTest, TheHeadUpDisplayShowsTitleMoneyAndHealth) {
    const auto* title = FindObject("Title")->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "Vantry");
    // No frame is stepped between the change and the check, so the label has to follow the money
    // at once. The same holds for the health bar after the hit below.
    GameData::Instance()->moneyData->SetMoney(42);
    EXPECT_EQ(FindObject("Coins")->GetComponent<Text>()->GetText(), "42");

    auto* health = FindObject("Health")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(health->FillAmount(), 1.0f);
    Player& player = *Hero().GetSceneObject().GetComponent<Player>();
    // A hit for a quarter of the maximum leaves 1 - 0.25 = 0.75 of the bar filled.
    player.GetHit(nullptr, player.MaxHealth() * 0.25f);
    EXPECT_FLOAT_EQ(health->FillAmount(), 0.75f);
    ASSERT_TRUE(player.jetpackButton);
    EXPECT_FALSE(player.jetpackButton->ActiveInHierarchy()) << "no jetpack, no fly button";
}

}  // namespace

}  // namespace vantry
