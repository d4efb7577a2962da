// Bodies and colliders follow their components and objects: added, destroyed, deactivated,
// changed at run time.

#include "PhysicsTest.h"
#include "engine/core/Engine.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"

namespace vantry::test {
namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::RigidBody;
using engine::SceneObject;
using engine::Vector3;

// Casts from 50 m above the point to 50 m below it and returns the height of the first surface,
// which may be the top of an object at the point itself. The -1000 for a miss is far from any
// height used here, so a comparison with it fails clearly.
float GroundHeightBelow(const Vector3& p) {
    RaycastHit hit;
    return Physics::Raycast(p + Vector3(0.0f, 50.0f, 0.0f), engine::Vec3::Down, hit, 100.0f)
               ? hit.point.y
               : -1000.0f;
}

TEST_F(PhysicsTest, BodyAddedAtRunTimeMakesAStaticColliderFallAndItsDestroyLeavesItStatic) {
    MakeGround();
    SceneObject& wreck = MakeBox("Wreck", {0.0f, 6.0f, 0.0f});
    StepPhysics(20);
    EXPECT_NEAR(wreck.GetTransform().Position().y, 6.0f, 1e-6f) << "static while it has no body";

    RigidBody& body = wreck.AddComponent<RigidBody>();
    body.SetMass(50.0f);
    // An impulse changes the speed by impulse over mass, here 100 / 50 = 2 m/s, and does so
    // without waiting for a step. The mass therefore has to be set first.
    body.AddForce({0.0f, 0.0f, 100.0f}, engine::ForceMode::Impulse);
    EXPECT_NEAR(body.Velocity().z, 2.0f, 1e-4f) << "the impulse met a 50 kg body";
    // At 3 m the box is still well above its resting height of 0.5, so the body is removed in
    // mid-air and a box that stays up cannot be mistaken for one that landed.
    ASSERT_TRUE(StepPhysicsUntil([&] { return wreck.GetTransform().Position().y < 3.0f; }, 100))
        << "the new body never fell";
    const float airborne = wreck.GetTransform().Position().y;

    engine::Destroy(body);
    // One step lets the removal take effect. The 0.5 m tolerance covers any movement in that step;
    // afterwards the position must not change at all.
    StepPhysics(1);
    const Vector3 left = wreck.GetTransform().Position();
    EXPECT_NEAR(left.y, airborne, 0.5f);
    StepPhysics(50);
    EXPECT_EQ(wreck.GetTransform().Position(), left) << "static again, where the body was";
    // The ray meets the top of the 1 m box, half a metre above its centre.
    EXPECT_NEAR(GroundHeightBelow(left), left.y + 0.5f, 0.05f) << "still a collider there";
    EXPECT_EQ(wreck.GetComponent<RigidBody>(), nullptr);

    // The same object can be struck again.
    RigidBody& again = MakeBody(wreck, 50.0f);
    // Waits for sleep rather than for a fixed time, so the height is read once the box has come to
    // rest on the ground.
    ASSERT_TRUE(StepPhysicsUntil([&] { return again.IsSleeping(); }, 600)) << "never settled";
    EXPECT_NEAR(wreck.GetTransform().Position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, DeactivatedObjectLeavesQueriesAndComesBackAtItsTransform) {
    SceneObject& crate = MakeBox("Crate", {0.0f, 0.0f, 5.0f});
    StepPhysics(1);
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), engine::Vec3::Forward));
    // The small sphere lies wholly inside the crate, so this also shows that a box counts as
    // solid.
    ASSERT_EQ(Physics::OverlapSphere({0.0f, 0.0f, 5.0f}, 0.1f).size(), 1u);

    crate.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), engine::Vec3::Forward));
    EXPECT_TRUE(Physics::OverlapSphere({0.0f, 0.0f, 5.0f}, 0.1f).empty());
    // The object is gone from the world, not merely skipped by queries.
    EXPECT_EQ(World().ObjectCount(), 0);

    // Moved while inactive, so the new place can only be picked up on activation. No step follows,
    // and the near face must be at 8 - 0.5 = 7.5.
    crate.GetTransform().SetPosition({0.0f, 0.0f, 8.0f});
    crate.SetActive(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), engine::Vec3::Forward, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}

TEST_F(PhysicsTest, DeactivatedBodyStopsAndResumesFromItsTransform) {
    SceneObject& ball = MakeObject("Ball", {0.0f, 20.0f, 0.0f});
    ball.AddComponent<engine::SphereCollider>();
    RigidBody& body = MakeBody(ball);
    StepPhysics(10);
    ball.SetActive(false);
    // Ten steps of falling have given the ball some speed, which makes the later check for zero
    // velocity meaningful.
    const float frozenAt = ball.GetTransform().Position().y;
    StepPhysics(10);
    EXPECT_EQ(ball.GetTransform().Position().y, frozenAt);
    ball.GetTransform().SetPosition({0.0f, 50.0f, 0.0f});
    ball.SetActive(true);
    EXPECT_EQ(body.Velocity(), Vector3(0.0f)) << "it comes back at rest";
    StepPhysics(1);
    EXPECT_LT(ball.GetTransform().Position().y, 50.0f);
    // One step from rest falls only a little, so the ball must be just under 50 and not back near
    // its old height.
    EXPECT_GT(ball.GetTransform().Position().y, 49.9f);
}

TEST_F(PhysicsTest, DisablingAColliderComponentRemovesOnlyIt) {
    SceneObject& crate = MakeBox("Crate", {0.0f, 0.0f, 5.0f});
    auto& box = *crate.GetComponent<engine::BoxCollider>();
    // Switches off the component while the object stays active, and both changes show in the next
    // query without a step.
    box.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), engine::Vec3::Forward));
    box.SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(Vector3(0.0f), engine::Vec3::Forward));
}

TEST_F(PhysicsTest, ShapeChangesReachTheWorld) {
    SceneObject& crate = MakeBox("Crate", {0.0f, 0.0f, 5.0f});
    auto& box = *crate.GetComponent<engine::BoxCollider>();
    RaycastHit hit;
    // A depth of 4 puts the near face at 5 - 2 = 3. Moving the centre by 1 below gives 5 + 1 - 2 =
    // 4.
    box.SetSize({1.0f, 1.0f, 4.0f});
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), engine::Vec3::Forward, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    box.SetCenter({0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), engine::Vec3::Forward, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    crate.GetTransform().SetLocalScale({1.0f, 1.0f, 0.5f});
    // Size and centre take effect at once, but a transform change needs a step or a sync. Halving
    // z turns the offset of 1 into 0.5 and the half depth of 2 into 1, so the face is at 4.5.
    StepPhysics(1);
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), engine::Vec3::Forward, hit));
    EXPECT_NEAR(hit.distance, 5.0f + 0.5f - 1.0f, 1e-3f) << "scale reaches centre and size";
    box.SetIsTrigger(true);
    // The box is still there as a trigger; only the Ignore argument makes the ray pass through it.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), engine::Vec3::Forward, 100.0f,
                                  engine::LayerMask::kEverything,
                                  engine::QueryTriggerInteraction::Ignore));
}

TEST_F(PhysicsTest, BadShapeValuesAreLoggedAndMakeNoShape) {
    engine::LogCapture log;
    // A height of zero leaves no volume, so the collider stays out of the world and the log names
    // its object.
    SceneObject& crate = MakeBox("Crate", {0.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 1.0f});
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), engine::Vec3::Forward));
    EXPECT_TRUE(log.Contains("box collider of 'Crate'"));
    SceneObject& slab = MakeObject("Slab", Vector3(0.0f));
    // Two vertices allow the indices 0 and 1, so index 2 is out of range and the mesh is refused.
    slab.AddComponent<engine::MeshCollider>().SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
    EXPECT_EQ(World().ObjectCount(), 0);
    EXPECT_TRUE(log.Contains("names vertex 2 of 2"));
    // The component survives its bad value: a valid size brings it into the world without adding
    // it again.
    crate.GetComponent<engine::BoxCollider>()->SetSize(engine::Vec3::One);
    EXPECT_TRUE(Physics::Raycast(Vector3(0.0f), engine::Vec3::Forward));
}

TEST_F(PhysicsTest, KinematicToggleKeepsTheBodyInPlace) {
    SceneObject& car = MakeBox("Car", {0.0f, 5.0f, 0.0f});
    RigidBody& body = MakeBody(car, 50.0f);
    body.SetIsKinematic(true);
    StepPhysics(10);
    EXPECT_NEAR(car.GetTransform().Position().y, 5.0f, 1e-6f) << "held still while kinematic";
    body.SetIsKinematic(false);
    StepPhysics(10);
    EXPECT_LT(car.GetTransform().Position().y, 4.9f) << "falls once dynamic";
    const Vector3 velocity = body.Velocity();
    // No step runs between the two switches, so the velocity must be carried across both changes
    // exactly.
    body.SetIsKinematic(true);
    body.SetIsKinematic(false);
    EXPECT_EQ(body.Velocity(), velocity);
    StepPhysics(1);
    EXPECT_LT(body.Velocity().y, velocity.y) << "the rebuilt body kept falling";
}

TEST_F(PhysicsTest, ColliderAddedUnderALiveBodyJoinsIt) {
    SceneObject& cart = MakeBox("Cart", {0.0f, 10.0f, 0.0f});
    RigidBody& body = MakeBody(cart);
    // Without gravity the cart stays at y = 10 and the flag at y = 12, where the ray below expects
    // it.
    body.SetUseGravity(false);
    // Makes the body live first, so that the flag's collider has to join an existing body.
    StepPhysics(1);
    SceneObject& flag = cart.CreateChild("Flag");
    flag.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    flag.AddComponent<engine::BoxCollider>();
    body.SetVelocity({0.0f, 0.0f, 1.0f});
    StepPhysics(10);
    RaycastHit hit;
    // At y = 12 the ray passes over the cart, whose top is at 10.5, and can meet only the flag.
    ASSERT_TRUE(Physics::Raycast({0.0f, 12.0f, -5.0f}, engine::Vec3::Forward, hit));
    EXPECT_EQ(hit.collider->Name(), "Flag");
    EXPECT_EQ(hit.rigidbody, &body);
    // The child moves with the body: 1 m/s over ten steps.
    EXPECT_NEAR(flag.GetTransform().Position().z, 10 * kStep, 1e-4f);
    EXPECT_EQ(World().ObjectCount(), 1) << "one compound body";
}

// Uses a bare engine instead of the fixture, because the fixture already comes with a physics
// system.
TEST(PhysicsSystemAdded, LateSystemTakesInExistingComponents) {
    engine::Engine engine;
    SceneObject& crate = engine.Scenes().ActiveScene().CreateObject("Crate");
    crate.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    crate.AddComponent<engine::BoxCollider>();
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), engine::Vec3::Forward)) << "no system yet";
    // Adding the system must take in colliders already in the scene; no step runs before the ray
    // finds the crate.
    engine.AddSystem<engine::PhysicsSystem>();
    EXPECT_TRUE(Physics::Raycast(Vector3(0.0f), engine::Vec3::Forward));
}

}  // namespace
}  // namespace vantry::test
