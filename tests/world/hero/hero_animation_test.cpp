/*
 * Steps the built hero frame by frame and reads the local and world transforms of its model parts,
 * so the animation is judged by the pose it produces. Stick and button input drive the legs and
 * the attack, while zero health drives the fall. Each test settles the hero first, because the
 * poses are measured against a standing hero.
 */
#include <cmath>

#include "HeroFixture.h"
#include "engine/anim/ProceduralAnimation.h"

namespace vantry::test {
namespace {

class HeroAnimationTest : public HeroTest {
protected:
    engine::Transform& Part(std::string_view a, std::string_view b = {}) {
        engine::SceneObject* o = player->GetSceneObject().FindChild("Model")->FindChild(a);
        if (!b.empty()) o = o->FindChild(b);
        return o->GetTransform();
    }
};

TEST_F(HeroAnimationTest, TheLocomotionDrivesTheLegsAndTheAttackThrustsTheHeadWithItsTrigger) {
    Build();
    Settle();
    engine::Transform& leg = Part("LegFrontLeft");
    engine::Transform& head = Part("Head");
    const engine::Vector3 headRest = head.LocalPosition();
    EXPECT_FLOAT_EQ(glm::angle(leg.LocalRotation()), 0.0f);

    Stick(0.0f, 1.0f);
    float swing = 0.0f;
    // The leg swings to and fro and may pass through rest on the last frame, so the largest angle
    // counts.
    for (int i = 0; i < 60; ++i) {
        StepFrames(1);
        swing = std::max(swing, glm::degrees(glm::angle(leg.LocalRotation())));
    }
    EXPECT_GT(swing, 25.0f) << "the legs hardly move at a trot";
    Stick(0.0f, 0.0f);
    StepFrames(60);

    engine::Transform& trigger = *head.Find("AttackTrigger");
    // Subtracting the feet leaves out any travel of the whole body.
    const float triggerRest = trigger.Position().z - Feet().z;
    Tap("Fire1");
    float reach = 0.0f;
    float triggerReach = 0.0f;
    for (int i = 0; i < 30; ++i) {
        StepFrames(1);
        reach = std::max(reach, head.LocalPosition().z - headRest.z);
        triggerReach = std::max(triggerReach, trigger.Position().z - Feet().z - triggerRest);
    }
    EXPECT_GT(reach, 0.2f);
    EXPECT_GT(triggerReach, 0.2f) << "the attack trigger stays behind";
    EXPECT_NEAR(head.LocalPosition().z, headRest.z, 1e-4f) << "the head did not come back";
}

TEST_F(HeroAnimationTest, ADeadHeroFallsOnItsSide) {
    Build();
    Settle();
    player->SetHealth(0.0f);
    StepFrames(60);
    const engine::Vector3 up = Part("Head").Parent()->TransformDirection(engine::Vec3::Up);
    // Either side will do, hence the absolute value; 0.999 allows about 2.6° off a full quarter
    // turn.
    EXPECT_NEAR(std::abs(up.x), 1.0f, 1e-3f);
    EXPECT_TRUE(animal->IsGrounded());
}

}  // namespace
}  // namespace vantry::test
