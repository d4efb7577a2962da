#include <cmath>

#include "HeroFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"

namespace vantry::test {
namespace {

using engine::Vector3;

float Flat(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

class LocomotionTest : public HeroTest {};

TEST_F(LocomotionTest, StandsOnTheGroundAndNotOnItsOwnColliders) {
    // A solid part of the hero hanging just above the ground: a probe that saw it would lift
    // the hero onto its own belly, step after step.
    Build({0.0f, 0.0f, 0.0f}, [](engine::Scene&) {});
    engine::SceneObject& belly = player->GetSceneObject().CreateChild("Belly");
    belly.GetTransform().SetLocalPosition({0.0f, 0.2f, 0.0f});
    belly.AddComponent<engine::BoxCollider>().SetSize({0.3f, 0.1f, 0.3f});
    Settle();
    StepFrames(120);
    EXPECT_TRUE(animal->IsGrounded());
    EXPECT_FALSE(animal->IsInAir());
    EXPECT_NEAR(Feet().y, 0.0f, 0.02f);
}

TEST_F(LocomotionTest, FallsFromHighUpAndLandsWithoutSinkingAtAnyFrameRate) {
    for (float fps : {20.0f, 60.0f, 144.0f}) {
        Build({0.0f, 30.0f, 0.0f});
        ASSERT_TRUE(
            StepUntil([&] { return animal->IsGrounded(); }, static_cast<int>(fps * 8), 1.0f / fps))
            << "never landed at " << fps << " fps; feet at y = " << Feet().y;
        float lowest = Feet().y;
        for (int i = 0; i < static_cast<int>(fps * 2); ++i) {
            StepFrames(1, 1.0f / fps);
            lowest = std::min(lowest, Feet().y);
        }
        EXPECT_GT(lowest, -0.2f) << fps << " fps";
        EXPECT_NEAR(Feet().y, 0.0f, 0.02f) << fps << " fps";
        EXPECT_TRUE(animal->IsGrounded()) << fps << " fps";
        Clear();
    }
}

struct GaitCase {
    float stick;
    float expectedSpeed;
};

TEST_F(LocomotionTest, TrotsAtALightPushAndRunsAtAFullOne) {
    for (const GaitCase c : {GaitCase{0.4f, 2.0f}, GaitCase{1.0f, 5.0f}}) {
        Build();
        Settle();
        // After the first frame, when the hero's upgrades have set both to their speed.
        animal->trotSpeed = 2.0f;
        animal->runSpeed = 5.0f;
        Stick(0.0f, c.stick);  // straight ahead (+Z) without a camera
        ASSERT_TRUE(StepUntil(
            [&] { return std::abs(animal->CurrentSpeed() - c.expectedSpeed) < 0.01f; }, 120))
            << "stick " << c.stick << " reached only " << animal->CurrentSpeed() << " m/s";
        const Vector3 before = Feet();
        StepFrames(60);
        const Vector3 moved = Feet() - before;
        EXPECT_NEAR(moved.z, c.expectedSpeed, 0.1f) << "stick " << c.stick;
        EXPECT_NEAR(moved.x, 0.0f, 0.01f);
        EXPECT_NEAR(Feet().y, 0.0f, 0.02f);
        Stick(0.0f, 0.0f);
        Clear();
    }
}

TEST_F(LocomotionTest, TurnsTowardsTravelRelativeToTheCamera) {
    engine::Camera* camera = nullptr;
    Build({0.0f, 0.0f, 0.0f}, [&](engine::Scene& scene) {
        engine::SceneObject& o = scene.CreateObject("Camera");
        // Looking along +X, tilted down.
        o.GetTransform().SetEulerAngles({30.0f, 90.0f, 0.0f});
        camera = &o.AddComponent<engine::Camera>();
    });
    animal->cameraTransform = &camera->GetTransform();
    Settle();
    Stick(0.0f, 1.0f);  // "forward" is the camera's forward: world +X
    StepFrames(60);
    const Vector3 facing = player->GetTransform().Forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-3f);
    EXPECT_NEAR(facing.y, 0.0f, 1e-3f);
    const Vector3 velocity = body->Velocity();
    EXPECT_GT(velocity.x, 2.9f);
    EXPECT_NEAR(velocity.z, 0.0f, 0.01f);

    // A reversal turns at the turning speed: half way round after 1/6 s at 540 °/s.
    Stick(0.0f, -1.0f);
    StepFrames(10);  // 1/6 s: 8 physics steps and a bit
    const float turned = std::acos(std::clamp(player->GetTransform().Forward().x, -1.0f, 1.0f));
    EXPECT_GT(glm::degrees(turned), 60.0f);
    EXPECT_LT(glm::degrees(turned), 120.0f);
    StepFrames(30);
    EXPECT_NEAR(player->GetTransform().Forward().x, -1.0f, 1e-3f);
}

TEST_F(LocomotionTest, WalksTheSameAtTwentyAndAtAHundredFortyFourFramesASecond) {
    Vector3 ends[2];
    const float rates[2] = {20.0f, 144.0f};
    for (int k = 0; k < 2; ++k) {
        Build();
        Settle();
        Stick(0.7f, 0.7f);
        StepFrames(static_cast<int>(rates[k] * 2.0f), 1.0f / rates[k]);
        Stick(0.0f, 0.0f);
        StepFrames(static_cast<int>(rates[k]), 1.0f / rates[k]);
        ends[k] = Feet();
        Clear();
    }
    // Same physics steps, same input per step: at most a step's travel apart.
    EXPECT_NEAR(ends[0].x, ends[1].x, 0.07f);
    EXPECT_NEAR(ends[0].z, ends[1].z, 0.07f);
    EXPECT_GT(ends[0].x, 3.0f);
}

TEST_F(LocomotionTest, JumpsOnlyFromTheGroundAndRaisesTheEventOncePerJump) {
    Build();
    Settle();
    int jumps = 0;
    animal->OnJump.Connect([&] { ++jumps; });
    Tap("Jump");
    EXPECT_EQ(jumps, 1);
    EXPECT_TRUE(animal->IsInAir());
    float highest = 0.0f;
    ASSERT_TRUE(StepUntil(
        [&] {
            highest = std::max(highest, Feet().y);
            return Feet().y > 0.8f;
        },
        60))
        << "the jump rose only to " << highest;
    Tap("Jump");  // in the air: nothing
    EXPECT_EQ(jumps, 1);
    ASSERT_TRUE(StepUntil([&] { return animal->IsGrounded(); }, 120)) << "never landed";
    StepFrames(20);
    EXPECT_NEAR(Feet().y, 0.0f, 0.02f);
    Tap("Jump");
    EXPECT_EQ(jumps, 2);
}

TEST_F(LocomotionTest, KeepsItsMomentumInTheAirAndOnlySteersIt) {
    Build();
    Settle();
    Stick(0.0f, 1.0f);
    StepFrames(30);
    Tap("Jump");
    Stick(0.0f, 0.0f);  // let go in the air: no braking
    StepFrames(6);
    ASSERT_TRUE(animal->IsInAir());
    EXPECT_GT(body->Velocity().z, 2.5f);
    Stick(1.0f, 0.0f);  // steer right: the sideways speed grows at the air-control rate only
    StepFrames(6);      // 0.1 s
    EXPECT_GT(body->Velocity().x, 0.2f);
    EXPECT_LT(body->Velocity().x, animal->airControl * 0.1f + 0.2f);
}

TEST_F(LocomotionTest, StaysPutOnAWalkableSlopeAndWalksUpIt) {
    // A 25° ramp rising towards +Z, its surface through the origin.
    const float angle = 25.0f;
    const float r = glm::radians(angle);
    Build({0.0f, 5.0f * std::tan(r) + 0.2f, 5.0f}, [&](engine::Scene& scene) {
        AddBox(scene, "Ramp", {0.0f, -0.5f * std::cos(r), 0.5f * std::sin(r)}, {6, 1, 40},
               {-angle, 0, 0});
    });
    Settle();
    const Vector3 rest = Feet();
    StepFrames(180);
    EXPECT_LT(Flat(Feet() - rest), 0.01f);
    EXPECT_NEAR(Feet().y, rest.y, 0.01f);
    EXPECT_TRUE(animal->IsGrounded());
    EXPECT_NEAR(animal->GroundNormal().y, std::cos(glm::radians(angle)), 0.01f);

    Stick(0.0f, 1.0f);
    StepFrames(60);
    Stick(0.0f, 0.0f);
    StepFrames(30);
    const Vector3 up = Feet();
    EXPECT_GT(up.z - rest.z, 1.5f);
    EXPECT_NEAR(up.y, up.z * std::tan(r), 0.05f);  // on the surface
    EXPECT_TRUE(animal->IsGrounded());
}

TEST_F(LocomotionTest, ClimbsALedgeAsHighAsAStepButNotAHigherOne) {
    struct Case {
        float ledge;
        bool climbs;
    };
    for (const Case c : {Case{0.15f, true}, Case{0.3f, true}, Case{0.36f, false},
                         Case{0.45f, false}, Case{0.8f, false}}) {
        Build({0.0f, 0.0f, 0.0f}, [&](engine::Scene& scene) {
            AddBox(scene, "Ledge", {0.0f, c.ledge * 0.5f, 6.0f}, {10.0f, c.ledge, 8.0f});
        });
        Settle();
        Stick(0.0f, 1.0f);
        StepFrames(150);  // 2.5 s at 3 m/s: far past the edge at z = 2
        if (c.climbs) {
            EXPECT_GT(Feet().z, 4.0f) << c.ledge;
            EXPECT_NEAR(Feet().y, c.ledge, 0.03f) << c.ledge;
        } else {
            EXPECT_LT(Feet().z, 2.0f) << c.ledge;
            EXPECT_NEAR(Feet().y, 0.0f, 0.05f) << c.ledge;
        }
        EXPECT_TRUE(animal->IsGrounded()) << c.ledge;
        Stick(0.0f, 0.0f);
        Clear();
    }
}

TEST_F(LocomotionTest, SlidesAlongALedgeTooHighToClimb) {
    Build({0.0f, 0.0f, 0.0f}, [&](engine::Scene& scene) {
        AddBox(scene, "Ledge", {0.0f, 0.2f, 6.0f}, {40.0f, 0.4f, 8.0f});  // edge at z = 2
    });
    Settle();
    Stick(0.7f, 0.7f);  // diagonally into it
    StepFrames(150);
    EXPECT_LT(Feet().z, 2.0f);
    EXPECT_GT(Feet().x, 3.0f) << "stuck at the edge instead of sliding along it";
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
}

TEST_F(LocomotionTest, StopsWithItsSnoutAtAWall) {
    Build({0.0f, 0.0f, 0.0f}, [&](engine::Scene& scene) {
        AddBox(scene, "Wall", {0.0f, 1.5f, 3.5f}, {10.0f, 3.0f, 1.0f});  // its face at z = 3
    });
    Settle();
    Stick(0.0f, 1.0f);
    StepFrames(120);
    // The head reaches 0.8 m ahead of the feet.
    EXPECT_LT(Feet().z, 3.0f - 0.75f);
    EXPECT_GT(Feet().z, 3.0f - 0.9f);
    EXPECT_NEAR(Feet().y, 0.0f, 0.02f);
}

TEST_F(LocomotionTest, SwimsAtTheSurfaceSlowerAndJumpsOutOfTheWater) {
    engine::WaterVolume* water = nullptr;
    // A pool 3 m deep over a floor at y = -3, the surface at y = 0, and land beside it.
    groundCentre = {0.0f, -3.5f, 0.0f};
    Build({0.0f, 2.0f, 0.0f}, [&](engine::Scene& scene) {
        water = &AddWater(scene, {0, 0, 0}, 0.0f, {10.0f, 3.0f, 10.0f});
    });
    ASSERT_TRUE(StepUntil([&] { return animal->IsSwimming(); }, 180))
        << "never swam; feet at y = " << Feet().y;
    StepFrames(90);
    EXPECT_TRUE(animal->IsSwimming());
    EXPECT_FALSE(animal->IsInAir());
    EXPECT_NEAR(Feet().y, water->SurfaceHeight() - animal->swimDepth, 0.05f);

    Stick(0.0f, 1.0f);
    StepFrames(60);
    EXPECT_NEAR(animal->CurrentSpeed(), animal->swimSpeed, 0.05f);
    EXPECT_LT(animal->swimSpeed, animal->trotSpeed);
    Stick(0.0f, 0.0f);

    int jumps = 0;
    animal->OnJump.Connect([&] { ++jumps; });
    Tap("Jump");
    EXPECT_EQ(jumps, 1);
    EXPECT_FALSE(animal->IsSwimming());
    float highest = Feet().y;
    for (int i = 0; i < 20; ++i) {
        StepFrames(1);
        highest = std::max(highest, Feet().y);
    }
    EXPECT_GT(highest, water->SurfaceHeight() + 0.5f);
    // Falls back in and swims again.
    ASSERT_TRUE(StepUntil([&] { return animal->IsSwimming(); }, 180));
}

TEST_F(LocomotionTest, WadesIntoShallowWaterSwimsWhereItIsDeepAndWalksOutAgain) {
    // Land up to z = 5, the water from z = 2 on with its surface 0.4 above the land: shallow
    // over the land, 3 m deep beyond it.
    groundCentre = {0.0f, -0.5f, -95.0f};
    Build({0.0f, 0.0f, 0.0f}, [&](engine::Scene& scene) {
        AddWater(scene, {0.0f, 0.0f, 8.5f}, 0.4f, {10.0f, 3.4f, 13.0f});
        AddBox(scene, "PoolFloor", {0.0f, -3.5f, 10.0f}, {10.0f, 1.0f, 10.0f});
    });
    Settle();
    Stick(0.0f, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return Feet().z > 3.5f; }, 120));
    EXPECT_FALSE(animal->IsSwimming()) << "swims in water shallower than its swimming depth";
    EXPECT_TRUE(animal->IsGrounded());
    ASSERT_TRUE(StepUntil([&] { return animal->IsSwimming(); }, 300))
        << "never swam; feet at z = " << Feet().z << ", y = " << Feet().y;
    EXPECT_GT(Feet().z, 5.0f);

    Stick(0.0f, -1.0f);
    ASSERT_TRUE(StepUntil([&] { return !animal->IsSwimming() && Feet().z < 4.0f; }, 400))
        << "never climbed out; feet at z = " << Feet().z << ", y = " << Feet().y;
    Stick(0.0f, 0.0f);
    StepFrames(30);
    EXPECT_TRUE(animal->IsGrounded());
    EXPECT_NEAR(Feet().y, 0.0f, 0.02f);
}

// A pond sunk below its bank, as in the city: the surface 0.45 m under the pavement's top.
// Swimming into the bank climbs out onto it, without a jump; a wall too high is not climbed.
TEST_F(LocomotionTest, ClimbsOutOfDeepWaterOntoALowBankButNotUpAWall) {
    struct Case {
        float bank;  // its top above the water
        bool climbs;
    };
    for (const Case c : {Case{0.45f, true}, Case{1.5f, false}}) {
        SCOPED_TRACE(c.bank);
        groundCentre = {0.0f, -3.5f, 0.0f};
        Build({0.0f, 1.0f, 0.0f}, [&](engine::Scene& scene) {
            AddWater(scene, {0.0f, 0.0f, 0.0f}, 0.0f, {10.0f, 3.0f, 10.0f});
            AddBox(scene, "Bank", {0.0f, c.bank - 2.0f, 9.0f}, {10.0f, 4.0f, 8.0f});  // z 5 …
        });
        ASSERT_TRUE(StepUntil([&] { return animal->IsSwimming(); }, 180));
        Stick(0.0f, 1.0f);
        StepFrames(240);
        if (c.climbs) {
            EXPECT_GT(Feet().z, 5.3f) << "still in the water at z = " << Feet().z;
            EXPECT_NEAR(Feet().y, c.bank, 0.05f);
            EXPECT_TRUE(animal->IsGrounded());
        } else {
            EXPECT_LT(Feet().z, 5.0f);
            EXPECT_TRUE(animal->IsSwimming());
        }
        Stick(0.0f, 0.0f);
        Clear();
    }
}

TEST_F(LocomotionTest, AnAttackLastsOneSwingAndIsRaisedOncePerAttack) {
    Build();
    Settle();
    Tap("Fire1");
    EXPECT_TRUE(animal->IsAttacking());
    const float left = animal->AttackTimeLeft();
    EXPECT_GT(left, 0.0f);
    Tap("Fire1");  // during the swing: no new attack, the swing runs on
    EXPECT_LT(animal->AttackTimeLeft(), left);
    animal->SetAttacking(false);  // what a landed hit does
    Tap("Fire1");
    EXPECT_FALSE(animal->IsAttacking()) << "a landed swing was raised again by the same swing";
    ASSERT_TRUE(StepUntil([&] { return animal->AttackTimeLeft() <= 0.0f; }, 60));
    Tap("Fire1");
    EXPECT_TRUE(animal->IsAttacking());
    ASSERT_TRUE(StepUntil([&] { return !animal->IsAttacking(); }, 60)) << "the swing never ended";
}

TEST_F(LocomotionTest, AKinematicBodyIsLeftToTheCodeThatMovesIt) {
    Build();
    Settle();
    body->SetIsKinematic(true);
    player->GetTransform().SetPosition({1.0f, 0.5f, 1.0f});
    Stick(1.0f, 0.0f);
    StepFrames(60);
    EXPECT_NEAR(Feet().x, 1.0f, 1e-5f);
    EXPECT_NEAR(Feet().y, 0.5f, 1e-5f);
    EXPECT_NEAR(player->GetTransform().Forward().z, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(animal->CurrentSpeed(), 0.0f);
}

TEST_F(LocomotionTest, ADeadCreatureNeitherMovesNorJumpsNorAttacks) {
    Build();
    Settle();
    int jumps = 0;
    animal->OnJump.Connect([&] { ++jumps; });
    player->SetHealth(0.0f);
    Stick(0.0f, 1.0f);
    StepFrames(30);
    Tap("Jump");
    Tap("Fire1");
    EXPECT_LT(Flat(Feet()), 0.01f);
    EXPECT_EQ(jumps, 0);
    EXPECT_FALSE(animal->IsAttacking());
    EXPECT_TRUE(animal->IsDead());
}

}  // namespace
}  // namespace vantry::test
