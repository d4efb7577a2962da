#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/AnimParams.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ProceduralAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "scenes/templates/HumanoidRig.h"
#include "scenes/templates/PickupTemplates.h"
#include "scenes/templates/PigRig.h"
#include "support/GlRenderFixture.h"

namespace vantry::test {
namespace {

const engine::Color kClear{0.1f, 0.2f, 0.3f, 1.0f};

bool IsPink(const engine::Color& c) {
    return c.r > 0.5f && c.r > c.g * 1.15f && c.b > c.g * 0.9f && c.b < c.r;
}

// The pig and the pedestrian as the camera sees them, posed by their animation.
class RigLookTest : public GlRenderTest {
protected:
    RigLookTest() : GlRenderTest(320, 240) {}
    void SetUp() override {
        GlRenderTest::SetUp();
        engine::SceneObject& sun = ActiveScene().CreateObject("Sun");
        sun.GetTransform().SetRotation(engine::QuatLookRotation({0.3f, -0.5f, 1.0f}));
        sun.AddComponent<engine::Light>().shadows = engine::LightShadows::None;
    }
    engine::Animator& Pig() {
        engine::BuildScope build;
        engine::SceneObject& root = ActiveScene().CreateObject("Pig");
        auto& animator = root.AddComponent<engine::Animator>();
        scenes::BuildPigRig(root);
        return animator;
    }
    engine::Animator& Person() {
        engine::BuildScope build;
        engine::SceneObject& root = ActiveScene().CreateObject("Person");
        auto& animator = root.AddComponent<engine::Animator>();
        scenes::BuildHumanoidRig(root, look);
        return animator;
    }
    void Look(const engine::Vector3& from, const engine::Vector3& at) {
        AddCamera("Camera", from, at).backgroundColor = kClear;
    }
    // Pink pixels in the left and right halves of the picture.
    std::pair<int, int> PinkHalves(const engine::PixelImage& image) {
        int left = 0, right = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (IsPink(image.At(x, y))) ++(x < image.width / 2 ? left : right);
            }
        }
        return {left, right};
    }

    scenes::HumanoidLook look = scenes::MakeHumanoidLook({0.2f, 0.35f, 0.85f}, {0.2f, 0.2f, 0.25f});
};

TEST_F(RigLookTest, APigSeenFromTheSideIsPinkWithItsHeadForwardAndItsButtReachesFurther) {
    Pig();
    // From its left side: the pig faces +Z, which is the left of the picture.
    Look({-3.0f, 0.6f, 0.0f}, {0.0f, 0.5f, 0.0f});
    StepFrames(1);
    const engine::PixelImage standing = Capture();
    Keep(standing, "pig_standing");
    const auto [front, back] = PinkHalves(standing);
    EXPECT_GT(front + back, 1500);
    EXPECT_TRUE(PixelNear(standing, 160, 230, kClear)) << "something above the pig";
    EXPECT_TRUE(PixelNear(standing, 160, 5, kClear)) << "something below its feet";

    engine::Animator& animator = *engine::FindObject("Pig")->GetComponent<engine::Animator>();
    animator.SetTrigger(engine::AnimParams::Attack);
    StepFrames(12);  // the peak of the butt
    const engine::PixelImage butting = Capture();
    Keep(butting, "pig_butting");
    EXPECT_GT(PinkHalves(butting).first, front + 100) << "the head did not come forward";
}

TEST_F(RigLookTest, ADeadPigLiesOnItsSide) {
    engine::Animator& animator = Pig();
    Look({0.0f, 0.6f, -3.0f}, {0.0f, 0.4f, 0.0f});  // from behind, in the sun
    animator.SetBool(engine::AnimParams::Dead, true);
    StepFrames(60);
    const engine::PixelImage image = Capture();
    Keep(image, "pig_dead");
    // Lying down, all of it is in the lower half of the picture.
    int lowPink = 0;
    for (int y = 0; y < 110; ++y)
        for (int x = 0; x < image.width; ++x)
            if (IsPink(image.At(x, y))) ++lowPink;
    EXPECT_GT(lowPink, 600);
    EXPECT_TRUE(PixelNear(image, 160, 200, kClear)) << "still standing";
}

TEST_F(RigLookTest, APedestrianWalksAndPunchesWithItsRightArm) {
    engine::Animator& animator = Person();
    Look({-4.0f, 1.1f, 0.0f}, {0.0f, 0.9f, 0.0f});  // from its left: forward is left
    animator.SetFloat(engine::AnimParams::Speed, 3.0f);
    StepFrames(40);
    Keep(Capture(), "person_walking");
    animator.SetFloat(engine::AnimParams::Speed, 0.0f);
    StepFrames(60);
    const engine::PixelImage idle = Capture();
    // Anything of the person (sleeve, forearm, fist) ahead of its chest.
    auto ahead = [](const engine::PixelImage& image) {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < 145; ++x)
                if (!ColorNear(image.At(x, y), kClear, 0.08f)) ++n;
        return n;
    };
    const int idleAhead = ahead(idle);
    animator.SetInteger(engine::AnimParams::RandAttack, scenes::HumanoidAttack::RightPunch);
    animator.SetTrigger(engine::AnimParams::Attack);
    StepFrames(15);
    const engine::PixelImage punch = Capture();
    Keep(punch, "person_punch");
    EXPECT_GT(ahead(punch), idleAhead + 30) << "the arm did not reach forward";
}

// The jetpack pick-up, seen from the side: set down on its plate, its tanks lie along the ground
// (wider than they stand tall) just above it, as on the hero's back.
TEST_F(RigLookTest, TheJetpackPickUpLiesOnTheGroundWithItsTanksAlongIt) {
    scenes::RegisterJetpackItemTemplate(GetEngine().Templates());
    ASSERT_NE(engine::Instantiate(GetEngine().Templates().Find(scenes::kJetpackItemTemplate),
                                  engine::Vector3{0.0f, 0.0f, 0.0f}, engine::QuatIdentity()),
              nullptr);
    Look({-3.0f, 0.3f, 0.0f}, {0.0f, 0.3f, 0.0f});
    StepFrames(1);
    const engine::PixelImage image = Capture();
    Keep(image, "jetpack_pickup");
    // The tanks' light grey, by its extent on the picture.
    int left = image.width, right = -1, bottom = image.height, top = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const engine::Color c = image.At(x, y);
            if (c.r < 0.45f || std::abs(c.r - c.b) > 0.12f || std::abs(c.r - c.g) > 0.08f) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    }
    ASSERT_GE(right, left) << "no tanks in the picture";
    EXPECT_GT(right - left, 2 * (top - bottom)) << "the tanks stand upright";
    // 3 m away with a 60° view the picture is 3.5 m tall: the ground (at 0.3 m below the
    // middle) is 22 pixels under it, the tanks' tops 0.36 m above the ground.
    EXPECT_LT(bottom, image.height / 2 - 10) << "the pick-up floats";
}

}  // namespace
}  // namespace vantry::test
