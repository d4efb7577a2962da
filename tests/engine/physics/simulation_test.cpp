// Dynamic and kinematic bodies in the Bullet world: resting heights, force modes, code moves.

#include <memory>

#include "PhysicsTest.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace vantry::test {
namespace {

using engine::ForceMode;
using engine::RigidBody;
using engine::RigidbodyConstraints;
using engine::SceneObject;
using engine::Vector3;

enum class Ground { Box, Mesh };
enum class Shape { Box, Sphere, UprightCapsule };

struct RestCase {
    const char* name;
    Ground ground;
    Shape shape;
    // With the ground's surface at y = 0 this is half the shape's height: 0.5 for the unit box and
    // the 0.5 m ball, 1.8 / 2 = 0.9 for the capsule, whose height therefore includes its round
    // caps.
    float restHeight;  // of the object's origin
};

class RestingHeight : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestingHeight, FallingBodyComesToRestOnTheGround) {
    const RestCase& c = GetParam();
    if (c.ground == Ground::Box) {
        MakeGround();
    } else {
        SceneObject& ground = MakeObject("Ground", Vector3(0.0f));
        // Both triangles wind so that their right-hand normals point up, towards the falling body.
        // They share the diagonal x = z.
        ground.AddComponent<engine::MeshCollider>().SetMesh(
            {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}}, {0, 2, 1, 0, 3, 2});
    }
    // Off centre, so sideways drift would show in x and z. On the mesh the unit box lands across
    // the diagonal where the two triangles meet.
    SceneObject& faller = MakeObject("Faller", {0.3f, 4.0f, -0.2f});
    switch (c.shape) {
        case Shape::Box:
            faller.AddComponent<engine::BoxCollider>();
            break;
        case Shape::Sphere:
            faller.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
            break;
        case Shape::UprightCapsule: {
            auto& capsule = faller.AddComponent<engine::CapsuleCollider>();
            capsule.SetRadius(0.4f);
            capsule.SetHeight(1.8f);
            break;
        }
    }
    RigidBody& body = MakeBody(faller, 3.0f);
    // A capsule free to turn could tip over and lie at its radius, 0.4, instead of standing at
    // 0.9. Freezing rotation ties the rest height to the shape alone.
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);

    // Waiting for the fall first keeps the sleep check below from passing on a body that has not
    // moved yet. Free fall over 2 m takes about 0.64 s, or 32 steps.
    ASSERT_TRUE(StepPhysicsUntil([&] { return faller.GetTransform().Position().y < 2.0f; }, 100))
        << "the body never fell";
    ASSERT_TRUE(StepPhysicsUntil([&] { return body.IsSleeping(); }, 600))
        << "the body never came to rest; y = " << faller.GetTransform().Position().y;
    const Vector3 p = faller.GetTransform().Position();
    EXPECT_NEAR(p.y, c.restHeight, 0.03f);
    EXPECT_NEAR(p.x, 0.3f, 0.01f);
    EXPECT_NEAR(p.z, -0.2f, 0.01f);
    EXPECT_NEAR(glm::length(body.Velocity()), 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RestingHeight,
    ::testing::Values(RestCase{"BoxOnBox", Ground::Box, Shape::Box, 0.5f},
                      RestCase{"SphereOnBox", Ground::Box, Shape::Sphere, 0.5f},
                      RestCase{"CapsuleOnBox", Ground::Box, Shape::UprightCapsule, 0.9f},
                      RestCase{"BoxOnMesh", Ground::Mesh, Shape::Box, 0.5f},
                      RestCase{"SphereOnMesh", Ground::Mesh, Shape::Sphere, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

struct ForceCase {
    const char* name;
    ForceMode mode;
    // Force and Acceleration act during the next step, so this is 0 for them; Impulse and
    // VelocityChange alter the velocity inside the call.
    float immediate;  // x velocity right after the call
    float afterStep;  // x velocity after one physics step
};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, VelocityChangeMatchesModeAndMass) {
    const ForceCase& c = GetParam();
    SceneObject& o = MakeBox("Body", {0.0f, 10.0f, 0.0f});
    // With a mass of 2 the modes that divide by mass give half of those that do not: one step
    // yields 0.1 for Force against 0.2 for Acceleration, and 5 for Impulse against 10 for
    // VelocityChange.
    RigidBody& body = MakeBody(o, 2.0f);
    body.SetUseGravity(false);
    StepPhysics(1);

    body.AddForce({10.0f, 0.0f, 0.0f}, c.mode);
    EXPECT_NEAR(body.Velocity().x, c.immediate, 1e-4f);
    StepPhysics(1);
    EXPECT_NEAR(body.Velocity().x, c.afterStep, 1e-4f);
    // Forces act for one step only.
    StepPhysics(1);
    EXPECT_NEAR(body.Velocity().x, c.afterStep, 1e-4f);
    EXPECT_NEAR(o.GetTransform().Position().y, 10.0f, 1e-4f) << "gravity was off";
}

// A push of 10 on a 2 kg body over a 0.02 s step.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModes,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, 0.0f, 10.0f / 2.0f * 0.02f},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 0.0f, 10.0f * 0.02f},
                      ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2.0f, 10.0f / 2.0f},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f, 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct TorqueCase {
    const char* name;
    ForceMode mode;
    // Force gives 1 / 0.2 * 0.02 = 0.1 and Impulse 1 / 0.2 = 5, both through the inertia;
    // Acceleration gives 0.02 and VelocityChange 1, whatever the inertia.
    float afterStep;  // y angular velocity after one step, rad/s
};

class TorqueModes : public PhysicsTest, public ::testing::WithParamInterface<TorqueCase> {};

TEST_P(TorqueModes, SpinMatchesModeAndInertia) {
    // A 2 kg ball of radius 0.5 m: inertia 0.4 m r^2 = 0.2 kg m^2.
    SceneObject& ball = MakeObject("Ball", {0.0f, 10.0f, 0.0f});
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    RigidBody& body = MakeBody(ball, 2.0f);
    body.SetUseGravity(false);
    // Damping would spoil the exact figures: at 5 rad/s a drag of 0.05 takes off about 0.005 in
    // one step, fifty times the tolerance.
    body.SetAngularDrag(0.0f);
    StepPhysics(1);
    body.AddTorque({0.0f, 1.0f, 0.0f}, GetParam().mode);
    StepPhysics(1);
    EXPECT_NEAR(body.AngularVelocity().y, GetParam().afterStep, 1e-4f);
    EXPECT_NEAR(body.AngularVelocity().x, 0.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TorqueModes,
    ::testing::Values(TorqueCase{"Force", ForceMode::Force, 1.0f / 0.2f * 0.02f},
                      TorqueCase{"Acceleration", ForceMode::Acceleration, 0.02f},
                      TorqueCase{"Impulse", ForceMode::Impulse, 1.0f / 0.2f},
                      TorqueCase{"VelocityChange", ForceMode::VelocityChange, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers both orders: the ghost's pair is ignored before it first touches the ground, the crate's
// after it has been resting there.
TEST_F(PhysicsTest, IgnoredLayerPairsPassThroughEachOther) {
    constexpr int kGhostLayer = 8;
    MakeGround();
    SceneObject& ghost = MakeBox("Ghost", {0.0f, 3.0f, 0.0f}, engine::Vec3::One, kGhostLayer);
    SceneObject& crate = MakeBox("Crate", {3.0f, 0.5f, 0.0f});
    MakeBody(ghost);
    MakeBody(crate);
    engine::Physics::IgnoreLayerCollision(0, kGhostLayer);
    ASSERT_TRUE(StepPhysicsUntil([&] { return ghost.GetTransform().Position().y < -2.0f; }, 200))
        << "the ghost stood on the ground";
    // Changing the matrix also drops pairs already in touch.
    StepPhysics(20);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.03f);
    crate.SetLayer(kGhostLayer);
    // A resting crate may have fallen asleep, and a sleeping body is not simulated, so it would
    // hang in place even with its contact gone.
    crate.GetComponent<RigidBody>()->WakeUp();
    // No object here is on layer 9. The call makes the crate's existing contact with the ground be
    // filtered again, now under its new layer.
    engine::Physics::IgnoreLayerCollision(0, 9);  // any change refilters
    ASSERT_TRUE(StepPhysicsUntil([&] { return crate.GetTransform().Position().y < -2.0f; }, 200))
        << "the crate stayed on the ground after its layer was ignored";
}

TEST_F(PhysicsTest, GravityAcceleratesAtNineEightyOne) {
    SceneObject& o = MakeBox("Body", {0.0f, 100.0f, 0.0f});
    RigidBody& body = MakeBody(o);
    StepPhysics(50);
    EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(World().Gravity().y, -9.81f, 1e-6f);
}

TEST_F(PhysicsTest, DragSlowsByItsPerStepFactor) {
    SceneObject& o = MakeBox("Body", {0.0f, 10.0f, 0.0f});
    RigidBody& body = MakeBody(o);
    body.SetUseGravity(false);
    body.SetDrag(2.0f);
    body.SetVelocity({4.0f, 0.0f, 0.0f});
    StepPhysics(10);
    // Each step multiplies the speed by 1 / (1 + 2 * 0.02) = 1 / 1.04, which leaves about 2.702
    // after ten. Smooth exponential decay, 4 * e^-0.4, would give 2.681 and miss the tolerance.
    EXPECT_NEAR(body.Velocity().x, 4.0f * std::pow(1.0f / (1.0f + 2.0f * kStep), 10.0f), 1e-3f);
}

TEST_F(PhysicsTest, FrozenRotationKeepsAnUprightBodyUpright) {
    MakeGround();
    SceneObject& hero = MakeObject("Hero", {0.0f, 0.9f, 0.0f});
    auto& capsule = hero.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.4f);
    capsule.SetHeight(1.8f);
    RigidBody& body = MakeBody(hero, 60.0f);
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    // A shove at the feet and a twist would topple a free capsule.
    body.AddForce({300.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    body.AddTorque({50.0f, 20.0f, 80.0f}, ForceMode::Impulse);
    StepPhysics(100);
    const engine::Quaternion r = hero.GetTransform().Rotation();
    // The quaternions q and -q are the same rotation, so the sign of w is dropped; a magnitude of
    // 1 means no turn.
    EXPECT_NEAR(std::abs(r.w), 1.0f, 1e-4f);
    EXPECT_GT(hero.GetTransform().Position().x, 1.0f) << "the shove moved it";
}

TEST_F(PhysicsTest, KinematicBodyMovedByTransformPushesDynamicOne) {
    MakeGround();
    SceneObject& crate = MakeBox("Crate", {0.0f, 0.5f, 0.0f});
    MakeBody(crate);
    // The base is at 0.6 - 1.2 / 2 = 0, level with the ground. The front face starts at x = -2.5
    // and the crate's near face at -0.5, so they meet after 2 / 0.05 = 40 steps.
    SceneObject& car = MakeBox("Car", {-3.0f, 0.6f, 0.0f}, {1.0f, 1.2f, 1.0f});
    RigidBody& carBody = MakeBody(car, 1000.0f);
    carBody.SetIsKinematic(true);

    for (int i = 0; i < 100; ++i) {
        car.GetTransform().Translate({0.05f, 0.0f, 0.0f});
        StepPhysics(1);
    }
    EXPECT_NEAR(car.GetTransform().Position().x, 2.0f, 1e-4f) << "code alone moves a kinematic";
    // The car's front ends at 2 + 0.5 = 2.5, so a crate ahead of it is centred near 3; the bound
    // leaves slack.
    EXPECT_GT(crate.GetTransform().Position().x, 2.4f) << "the crate was pushed ahead";
}

TEST_F(PhysicsTest, KinematicMovePositionReachesTheTransformAfterTheStep) {
    SceneObject& lift = MakeBox("Lift", {0.0f, 0.0f, 0.0f});
    RigidBody& body = MakeBody(lift);
    body.SetIsKinematic(true);
    StepPhysics(1);
    // The target takes effect in the next step, which also writes the Transform. The speed
    // reported is distance over step time, 2 / 0.02 = 100 m/s.
    body.MovePosition({0.0f, 2.0f, 0.0f});
    EXPECT_NEAR(lift.GetTransform().Position().y, 0.0f, 1e-6f);
    StepPhysics(1);
    EXPECT_NEAR(lift.GetTransform().Position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(body.Velocity().y, 2.0f / kStep, 1e-2f) << "it swept there";
}

TEST_F(PhysicsTest, CodeMovingADynamicBodyTeleportsItAndKeepsItsVelocity) {
    SceneObject& o = MakeBox("Body", {0.0f, 10.0f, 0.0f});
    RigidBody& body = MakeBody(o);
    body.SetUseGravity(false);
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    StepPhysics(5);
    o.GetTransform().SetPosition({0.0f, 20.0f, 5.0f});
    StepPhysics(1);
    const Vector3 p = o.GetTransform().Position();
    EXPECT_NEAR(p.y, 20.0f, 1e-4f);
    EXPECT_NEAR(p.z, 5.0f, 1e-4f);
    // One step at 1 m/s from the new x = 0 gives 0.02. Had the move been ignored, x would be 6 *
    // 0.02 = 0.12; had the velocity been cleared, 0.
    EXPECT_NEAR(p.x, kStep, 1e-4f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, ChildCollidersMakeOneBodyAroundTheirCentreOfMass) {
    MakeGround();
    SceneObject& cart = MakeObject("Cart", {0.0f, 3.0f, 0.0f});
    // The colliders sit on children without bodies of their own, so the cart's body has to gather
    // both. Alike and equally far out, they put the centre of mass at the cart's origin.
    for (float x : {-1.5f, 1.5f}) {
        SceneObject& wheel = cart.CreateChild("Wheel");
        wheel.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        wheel.AddComponent<engine::BoxCollider>();
    }
    RigidBody& body = MakeBody(cart, 10.0f);
    ASSERT_TRUE(StepPhysicsUntil([&] { return body.IsSleeping(); }, 600)) << "never settled";
    const engine::Transform& t = cart.GetTransform();
    EXPECT_NEAR(t.Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(t.Position().x, 0.0f, 0.01f);
    EXPECT_NEAR(std::abs(t.Rotation().w), 1.0f, 1e-3f) << "it landed level on both boxes";
    EXPECT_NEAR(t.GetChild(1).Position().x, 1.5f, 0.01f);
}

TEST_F(PhysicsTest, PosesOfTheLastTwoStepsAreKept) {
    SceneObject& o = MakeBox("Body", {0.0f, 10.0f, 0.0f});
    RigidBody& body = MakeBody(o);
    StepPhysics(3);
    EXPECT_GT(body.PreviousPose().position.y, body.CurrentPose().position.y);
    EXPECT_EQ(body.CurrentPose().position, o.GetTransform().Position());
    const float drop = body.PreviousPose().position.y - body.CurrentPose().position.y;
    // The step updates the velocity first and then moves with the new one. After three steps the
    // speed is 0.5886 m/s and the last drop 0.01177 m; moving with the old speed would give
    // 0.00785.
    EXPECT_NEAR(drop, -body.Velocity().y * kStep, 1e-4f);
}

TEST_F(PhysicsTest, SleepingBodyWakesUpWhenAsked) {
    MakeGround();
    SceneObject& o = MakeBox("Body", {0.0f, 0.5f, 0.0f});
    RigidBody& body = MakeBody(o);
    ASSERT_TRUE(StepPhysicsUntil([&] { return body.IsSleeping(); }, 400)) << "never slept";
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
    // A body lying still would doze off again. With a threshold of zero its speed cannot fall
    // below the limit, so it has to stay awake.
    body.SetSleepThreshold(0.0f);
    StepPhysics(300);
    EXPECT_FALSE(body.IsSleeping()) << "a zero threshold keeps it awake";
}

// The same pile twice: one internal step per physics step gives the very same result.
std::vector<Vector3> RunPile() {
    // Each run builds its own engine and destroys it on return, so the second pile inherits no
    // bodies or contacts.
    auto engine = std::make_unique<engine::Engine>();
    engine->AddSystem<engine::PhysicsSystem>();
    engine::Scene& scene = engine->Scenes().ActiveScene();
    auto& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<engine::BoxCollider>().SetSize({50.0f, 1.0f, 50.0f});
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 20; ++i) {
        auto& box = scene.CreateObject("Box");
        // Heights rise by 1.1, which leaves 0.1 between unit boxes. The small sideways shifts keep
        // neighbours above one another but off centre, so they strike unevenly and tumble.
        box.GetTransform().SetPosition({0.3f * static_cast<float>(i % 3),
                                        1.0f + 1.1f * static_cast<float>(i),
                                        0.2f * static_cast<float>(i % 2)});
        box.GetTransform().SetEulerAngles({0.0f, 17.0f * static_cast<float>(i), 0.0f});
        box.AddComponent<engine::BoxCollider>();
        box.AddComponent<RigidBody>();
        boxes.push_back(&box);
    }
    // One fixed step length per call keeps physics steps in line with calls; 200 of them cover 4
    // s.
    for (int i = 0; i < 200; ++i)
        engine->Step(engine::Time::kFixedDeltaTime);
    // Positions are copied out because the box pointers die with the engine.
    std::vector<Vector3> out;
    for (SceneObject* b : boxes)
        out.push_back(b->GetTransform().Position());
    return out;
}

TEST(PhysicsDeterminism, SameSceneSameSteps) {
    const std::vector<Vector3> first = RunPile();
    const std::vector<Vector3> second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    // Compared without tolerance, since contacts amplify the smallest difference over 200 steps.
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << "box " << i;
}

}  // namespace
}  // namespace vantry::test
