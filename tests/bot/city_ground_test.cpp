#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/locomotion/WaterVolume.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Random.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/city/CityLayers.h"
#include "support/EngineFixture.h"

namespace vantry::test {
namespace {

using engine::Vector3;
namespace CityLayers = scenes::CityLayers;

// The shipped city, built on its own with real physics.
class CityGroundTest : public EngineTest {
protected:
    CityGroundTest() {
        city = scenes::BuildCity(ActiveScene(), scenes::CityOptions{});
        engine::Physics::SyncTransforms();
    }
    // Where a ray straight down from high above `x`, `z` lands on `mask`; none when it misses.
    std::optional<Vector3> Drop(float x, float z, std::uint32_t mask) const {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast({x, 500.0f, z}, engine::Vec3::Down, hit, 1500.0f, mask)) {
            return std::nullopt;
        }
        return hit.point;
    }

    bool InsideABuilding(const Vector3& p) const {
        for (const auto& building : city.buildings) {
            const Vector3 c = building->GetTransform().Position();
            const Vector3 half = building->GetComponent<engine::BoxCollider>()->Size() * 0.5f;
            if (std::abs(p.x - c.x) < half.x - 0.01f && std::abs(p.z - c.z) < half.z - 0.01f) {
                return true;
            }
        }
        return false;
    }

    scenes::City city;
};

TEST_F(CityGroundTest, PickUpsFindOpenGroundOnlyNeverInsideABuildingNorInThePond) {
    // Under every building and over the water there is nothing to lie on ...
    for (const auto& building : city.buildings) {
        const Vector3 at = building->GetTransform().Position();
        EXPECT_FALSE(Drop(at.x, at.z, CityLayers::kPickupGroundMask))
            << "inside the building at " << at.x << ", " << at.z;
        // ... although the city's own ground runs on beneath them.
        EXPECT_TRUE(Drop(at.x, at.z, CityLayers::kGroundMask));
    }
    ASSERT_TRUE(city.pond);
    const Vector3 pond = city.pond->GetTransform().Position();
    EXPECT_FALSE(Drop(pond.x, pond.z, CityLayers::kPickupGroundMask));

    // ... and wherever a pick-up may land, it lies on the ground there (a road, or a pavement a
    // kerb higher), clear of every building and of the water.
    engine::Random::Seed(5);
    int landed = 0;
    for (int i = 0; i < 400; ++i) {
        const float x = engine::Random::Range(-city.halfExtent.x, city.halfExtent.x) * 0.99f;
        const float z = engine::Random::Range(-city.halfExtent.y, city.halfExtent.y) * 0.99f;
        const std::optional<Vector3> at = Drop(x, z, CityLayers::kPickupGroundMask);
        if (!at) continue;
        ++landed;
        const std::optional<Vector3> ground = Drop(x, z, CityLayers::kGroundMask);
        ASSERT_TRUE(ground);
        EXPECT_NEAR(at->y, ground->y, 0.05f) << x << ", " << z;  // the collision margin
        EXPECT_FALSE(InsideABuilding(*at)) << x << ", " << z;
        EXPECT_FALSE(city.pond->Contains(*at, 0.3f)) << x << ", " << z;
    }
    // Roads, sidewalks and alleys: most of the city is open.
    EXPECT_GT(landed, 200);
    EXPECT_LT(landed, 380);
}

TEST_F(CityGroundTest, TheOpenGroundTouchesNothing) {
    // A crate dropped on a street falls onto the city's ground, not onto the pick-ups' boxes.
    engine::SceneObject& crate = ActiveScene().CreateObject("Crate");
    crate.GetTransform().SetPosition({city.heroStart.x, 2.0f, city.heroStart.z});
    crate.AddComponent<engine::BoxCollider>().SetSize(Vector3{0.5f});
    crate.AddComponent<engine::RigidBody>().SetMass(5.0f);
    StepFrames(120);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.25f, 0.05f);
    for (int layer = 0; layer < 32; ++layer) {
        EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(CityLayers::kPickupGround, layer))
            << layer;
    }
}

TEST_F(CityGroundTest, WallsRoundTheEdgeKeepEverythingInTheCity) {
    // A ball thrown hard over the edge at any height bounces back off an invisible wall.
    const Vector3 outwards[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& out : outwards) {
        for (float height : {1.0f, 40.0f}) {
            engine::SceneObject& ball = ActiveScene().CreateObject("Ball");
            const Vector3 start{out.x * (city.halfExtent.x - 5.0f), height,
                                out.z * (city.halfExtent.y - 5.0f)};
            ball.GetTransform().SetPosition(start);
            ball.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
            auto& body = ball.AddComponent<engine::RigidBody>();
            body.SetMass(1.0f);
            StepFrames(1);
            body.SetVelocity(out * 30.0f);
            StepFrames(90);
            const Vector3 at = ball.GetTransform().Position();
            EXPECT_LE(std::abs(at.x), city.halfExtent.x)
                << out.x << ", " << out.z << " @ " << height;
            EXPECT_LE(std::abs(at.z), city.halfExtent.y)
                << out.x << ", " << out.z << " @ " << height;
            EXPECT_GT(at.y, -1.0f) << "on the ground, not falling into the void";
            engine::Destroy(ball);
        }
    }
}

}  // namespace
}  // namespace vantry::test
