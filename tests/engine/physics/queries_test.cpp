// Ray casts and sphere overlaps: hit data, masks, distances, triggers, real shapes.

#include "PhysicsTest.h"
#include "engine/physics/SphereCollider.h"

namespace vantry::test {
namespace {

using engine::LayerMask;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::SceneObject;
using engine::Vector3;

constexpr int kGroundLayer = 0;
// Also the layer that the last test names "Cars"; until then it has no such name.
constexpr int kCarLayer = 8;
constexpr int kPickupLayer = 9;

// One ray against the fixed row of boxes. The distance is compared only when a hit is expected,
// and it serves as the hit's z as well, since the ray starts at z = 0.
struct RayCase {
    const char* name;
    std::uint32_t mask;
    float maxDistance;
    QueryTriggerInteraction triggers;
    const char* expected;  // nullptr: no hit
    float distance;
};

// Along +z from (0, 1, 0): a pick-up trigger with its face at z = 2.5, a car with its face at
// z = 4.5, a wall on "Ignore Raycast" at z = 9.5.
class RayMasks : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
protected:
    void SetUp() override {
        // The ray runs 1 m above this slab and parallel to it, so the ground cannot be hit
        // although its layer is in several of the masks.
        MakeGround(kGroundLayer);
        MakeBox("Pickup", {0.0f, 1.0f, 3.0f}, engine::Vec3::One, kPickupLayer, true);
        MakeBox("Car", {0.0f, 1.0f, 5.0f}, engine::Vec3::One, kCarLayer);
        MakeBox("Wall", {0.0f, 1.0f, 10.0f}, engine::Vec3::One, LayerMask::kIgnoreRaycastLayer);
    }
};

TEST_P(RayMasks, NearestAcceptedColliderWithinReach) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    // The direction has length 2 on purpose. Distances must still come out in metres: the car's
    // face is at 4.5, not at the 2.25 that counting in direction lengths would give.
    const bool got = Physics::Raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, hit, c.maxDistance,
                                      c.mask, c.triggers);
    if (!c.expected) {
        // The collider can be null after a miss, so the message checks it before asking for a
        // name.
        EXPECT_FALSE(got) << "hit " << (hit.collider ? hit.collider->Name() : "?");
        return;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.collider->Name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    // The normal points out of the struck face, back towards the start of the ray.
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // The overload without hit data must agree, here with a direction of length 1.
    EXPECT_EQ(
        Physics::Raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, c.maxDistance, c.mask, c.triggers),
        got);
}

constexpr float kFar = 100.0f;
constexpr std::uint32_t kCars = LayerMask::Bit(kCarLayer);
// Unlike the default mask, this one keeps the "Ignore Raycast" layer, which is how one case below
// reaches the wall.
constexpr std::uint32_t kAllButCars = LayerMask::kEverything & ~kCars;
using Q = QueryTriggerInteraction;

// The cases differ in mask, reach and trigger handling. A reach of 4.4 stops short of the car's
// face at 4.5 and 4.6 passes it. Excluding the car from the default layers leaves nothing to hit
// once triggers are ignored, because the wall is not in that mask either.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayMasks,
    ::testing::Values(
        RayCase{"TriggersByDefault", LayerMask::kDefaultRaycastLayers, kFar, Q::UseGlobal, "Pickup",
                2.5f},
        RayCase{"IgnoringTriggers", LayerMask::kDefaultRaycastLayers, kFar, Q::Ignore, "Car", 4.5f},
        RayCase{"CarsOnly", kCars, kFar, Q::Collide, "Car", 4.5f},
        RayCase{"MaskWithoutTheCar", kAllButCars& LayerMask::kDefaultRaycastLayers, kFar, Q::Ignore,
                nullptr, 0.0f},
        RayCase{"EverythingReachesTheWall", kAllButCars, kFar, Q::Ignore, "Wall", 9.5f},
        RayCase{"ShortOfTheCar", kCars, 4.4f, Q::Ignore, nullptr, 0.0f},
        RayCase{"JustReachingTheCar", kCars, 4.6f, Q::Ignore, "Car", 4.5f},
        RayCase{"NothingMasked", LayerMask::kNothing, kFar, Q::Collide, nullptr, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, GroundRayFromHighAboveFindsTheGroundPoint) {
    // A layer other than 0, so the ray finds the ground only if the mask bit and the object's
    // layer agree.
    MakeGround(3);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({12.0f, 500.0f, -7.0f}, engine::Vec3::Down, hit, 1500.0f,
                                 LayerMask::Bit(3)));
    EXPECT_NEAR(hit.point.x, 12.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, -7.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, 500.0f, 1e-2f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // The ground has a collider but no body, so callers must expect null here.
    EXPECT_EQ(hit.rigidbody, nullptr);
    // The slab's top is 500 m down, so a reach of 499 misses by a metre. A zero direction, in the
    // next check, counts as a miss too.
    EXPECT_FALSE(Physics::Raycast({12.0f, 500.0f, -7.0f}, engine::Vec3::Down, 499.0f));
    EXPECT_FALSE(Physics::Raycast({12.0f, 500.0f, -7.0f}, engine::Vec3::Zero, 1500.0f));
}

TEST_F(PhysicsTest, RaycastNamesTheBodyAndItsChildCollider) {
    // The car itself has no collider. Its body is added after the children and must still gather
    // theirs.
    SceneObject& car = MakeObject("Car", {0.0f, 0.0f, 10.0f});
    SceneObject& cabin = car.CreateChild("Cabin");
    cabin.GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    cabin.AddComponent<engine::BoxCollider>();
    SceneObject& chassis = car.CreateChild("Chassis");
    chassis.AddComponent<engine::BoxCollider>().SetSize({2.0f, 1.0f, 4.0f});
    chassis.SetLayer(kCarLayer);
    engine::RigidBody& body = MakeBody(car, 50.0f);
    body.SetIsKinematic(true);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 1.5f, 0.0f}, engine::Vec3::Forward, hit));
    // The hit names both levels: the child whose shape was struck and the body on its parent. The
    // near face is at 10 - 0.5 = 9.5.
    EXPECT_EQ(hit.collider->Name(), "Cabin");
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // Layers count per collider, also inside one body.
    ASSERT_TRUE(Physics::Raycast({0.0f, 1.5f, 0.0f}, {0.0f, -1.5f, 10.0f}, hit, kFar,
                                 LayerMask::Bit(kCarLayer)));
    // The slanted ray aims at the chassis centre and enters its front face at z = 8, at a height
    // of 0.3, well below the cabin.
    EXPECT_EQ(hit.collider->Name(), "Chassis");
    // At a level 1.5 m the ray meets only the cabin, which is still on layer 0. The chassis's
    // layer does not extend to the rest of the body.
    EXPECT_FALSE(Physics::Raycast({0.0f, 1.5f, 0.0f}, engine::Vec3::Forward, kFar,
                                  LayerMask::Bit(kCarLayer)));
}

TEST_F(PhysicsTest, RaycastAllListsEachColliderOnceNearestFirst) {
    // Created before the nearer box, so a list in creation order would fail the test.
    MakeBox("Far", {0.0f, 0.0f, 8.0f});
    MakeBox("Near", {0.0f, 0.0f, 3.0f});
    MakeBox("Trigger", {0.0f, 0.0f, 5.0f}, engine::Vec3::One, 0, true);
    const auto hits = Physics::RaycastAll(Vector3(0.0f), engine::Vec3::Forward, kFar,
                                          LayerMask::kEverything, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->Name(), "Near");
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
    EXPECT_EQ(hits[1].collider->Name(), "Far");
    EXPECT_NEAR(hits[1].point.z, 7.5f, 1e-3f);
    // With the default arguments the trigger counts as well, making three.
    EXPECT_EQ(Physics::RaycastAll(Vector3(0.0f), engine::Vec3::Forward).size(), 3u);
}

TEST_F(PhysicsTest, OverlapSphereTestsRealShapesAndTheMask) {
    // Turned 45 degrees, the pillar's bounding box reaches the corner; the pillar does not.
    SceneObject& pillar = MakeBox("Pillar", Vector3(0.0f), {2.0f, 2.0f, 2.0f}, kCarLayer);
    pillar.GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    MakeBox("Car", {6.0f, 0.0f, 0.0f}, engine::Vec3::One, kCarLayer);
    MakeBox("Bench", {6.0f, 0.0f, 1.0f}, engine::Vec3::One, kGroundLayer);
    MakeBox("Coin", {6.0f, 0.0f, -1.0f}, engine::Vec3::One, kCarLayer, true);

    // The turned box shows a face to this diagonal, 1 m from its centre. The point is about 1.70 m
    // out, so 0.70 from the face and beyond the 0.5 radius. The next point, at 0.9, is about 1.27
    // m out and only 0.27 from it.
    EXPECT_TRUE(Physics::OverlapSphere({1.2f, 0.0f, 1.2f}, 0.5f).empty());
    const auto touching = Physics::OverlapSphere({0.9f, 0.0f, 0.9f}, 0.5f);
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_EQ(touching[0]->Name(), "Pillar");

    // Turns the results into names without sorting, so the comparisons below also fix the order,
    // which here is the order of creation.
    auto names = [](const std::vector<engine::Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs)
            out.push_back(c->Name());
        return out;
    };
    // The car contains this point; the bench and the coin begin 0.5 m to either side, within the
    // radius of 1.
    const Vector3 lot{6.0f, 0.0f, 0.0f};
    EXPECT_EQ(names(Physics::OverlapSphere(lot, 1.0f)),
              (std::vector<std::string>{"Car", "Bench", "Coin"}));
    EXPECT_EQ(names(Physics::OverlapSphere(lot, 1.0f, LayerMask::Bit(kCarLayer))),
              (std::vector<std::string>{"Car", "Coin"}));
    EXPECT_EQ(names(Physics::OverlapSphere(lot, 1.0f, LayerMask::Bit(kCarLayer),
                                           QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Car"}));
    // Changes what a query does when no trigger argument is given: the same call as before now
    // leaves out the coin.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(names(Physics::OverlapSphere(lot, 1.0f)), (std::vector<std::string>{"Car", "Bench"}));
    // The sphere reaches down to z = 2, while the bench ends at 1.5.
    EXPECT_TRUE(Physics::OverlapSphere({6.0f, 0.0f, 3.0f}, 1.0f).empty());
}

TEST_F(PhysicsTest, QueriesSeeMovedTransformsAfterTheStepOrASync) {
    SceneObject& crate = MakeBox("Crate", {0.0f, 0.0f, 5.0f});
    // This first query matters: it shows the crate in the world at its old place before the
    // transform changes.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), engine::Vec3::Forward));
    crate.GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
    EXPECT_TRUE(Physics::Raycast(Vector3(0.0f), engine::Vec3::Forward)) << "not pushed yet";
    // Pushes the moved transform into the world without advancing time, so the next rays see the
    // crate behind the origin.
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), engine::Vec3::Forward));
    EXPECT_TRUE(Physics::Raycast(Vector3(0.0f), engine::Vec3::Back));
}

TEST_F(PhysicsTest, NamedLayers) {
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    // An unknown name gives -1, which must be checked before it is used as a bit position.
    EXPECT_EQ(LayerMask::NameToLayer("Cars"), -1);
    // The name is set on this world's layer table, and the static lookups below read it from
    // there.
    World().Layers().SetName(kCarLayer, "Cars");
    EXPECT_EQ(LayerMask::NameToLayer("Cars"), kCarLayer);
    EXPECT_EQ(LayerMask::LayerToName(kCarLayer), "Cars");
    // "Default" is bit 0 and "Cars" bit 8, so the mask is 1 + 256 = 257; the unknown name adds
    // nothing.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Cars", "Nope"}), 1u | (1u << kCarLayer));
}

}  // namespace
}  // namespace vantry::test
