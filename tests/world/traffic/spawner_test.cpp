/*
 * Checks how the traffic controller picks a ground point near the hero, turns it into a path
 * point, spawns a pooled object there and later recycles it. Play sets up the mission, pool,
 * ground and controller, lets the test adjust the controller, and only then steps the game; the
 * Spawned signal fills `spawned` and `groundPoints`. RunIntervals then moves time on by whole
 * seconds, the default spawn interval. The spawned objects stand still, so changes of place come
 * from the controller or the test. The choosing functions are static and are also tested directly,
 * without playing.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Random.h"
#include "scenes/city/CityLayers.h"
#include "scenes/templates/TrafficTemplates.h"
#include "support/MissionFixture.h"
#include "utils/pool/ObjectPoolManager.h"
#include "utils/pool/PoolLibrary.h"
#include "world/MovingObject.h"
#include "world/PathPointSpawner.h"
#include "world/Player.h"
#include "world/Point.h"
#include "world/TrafficController.h"

namespace vantry::test {
namespace {

using engine::SceneObject;
using engine::Vector3;
namespace CityLayers = scenes::CityLayers;

// Binary fractions keep the game clock exact, so intervals land on whole steps.
constexpr float kStep = 0.25f;
// Ties three places together: the registered template, the pool node and the controller's list of
// names. They have to agree for the controller to get its objects from this pool.
constexpr const char* kStandingPool = "Standing";

// A traffic object that stays where it is put, so only the controller moves things.
class StandingObject final : public MovingObject {
public:
    void Move() override {}
};

class SpawnerTest : public MissionTest {
protected:
    // A fixed seed repeats the same random draws from run to run, so limits on where points fall,
    // such as the nearest one lying beyond 12.05, do not pass or fail by chance.
    SpawnerTest() { engine::Random::Seed(20240611u); }

    // The mission with a ground slab on the ground layer, a pool of standing objects and a
    // controller with test defaults changed by `configure`; then play resumes. The hero stands
    // still at the origin.
    void Play(const std::function<void(TrafficController&)>& configure, int poolSize = 8) {
        // A goal of a million scores is far out of reach, so the mission is not completed while
        // traffic is being tested.
        Build(OneMission("LevelScores", R"("needScores": 1000000)"));
        engine::ObjectTemplate standing =
            GetEngine().Templates().Register(kStandingPool, [](SceneObject& root) {
                root.SetLayer(CityLayers::kCar);
                root.AddComponent<engine::BoxCollider>();
                root.AddComponent<StandingObject>();
            });
        // The same `poolSize` is the default for maxObjectCount, so unless a test changes one of
        // them, the pool holds as many copies as the controller may have out.
        rig.pool->PoolLibrary()->Nodes().push_back(
            std::make_shared<Hollowbell::PoolLibraryNode>(poolSize, kStandingPool, standing));
        {
            engine::BuildScope build;
            SceneObject& ground = ActiveScene().CreateObject("CityGround");
            ground.SetLayer(CityLayers::kGround);
            // The slab is 1 high and centred at -0.5, which puts its top at exactly y = 0, the
            // height expected of ground points.
            ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
            ground.AddComponent<engine::BoxCollider>().SetSize({400.0f, 1.0f, 400.0f});

            auto& t = ActiveScene().CreateObject("Traffic").AddComponent<TrafficController>();
            t.maxObjectCount = poolSize;
            t.spawnTime = 1.0f;
            // Radius 0 rejects no point, so by default the ring is a full disc of 30 around the
            // hero.
            t.spawnMinRadius = 0.0f;
            t.spawnMaxRadius = 30.0f;
            // Far beyond the default path point at 60, so nothing is recycled unless a test
            // shortens it.
            t.spawnDestroyRadius = 1000.0f;
            t.popup = rig.popups;
            t.carLayerMask = CityLayers::kTrafficMask;
            t.raycastMask = CityLayers::kGroundMask;
            t.movingObjectNames = {kStandingPool};
            t.spawners = {&AddSpawner({0.0f, 0.0f, 60.0f}, {{0.0f, 0.0f, 60.0f}})};
            // Runs after all the defaults and before the first step, so a test can override any of
            // them and add objects that the first spawn must already see.
            configure(t);
            traffic = &t;
        }
        // Physics can no longer push or drop the hero, which keeps the ring and the recycling
        // distance centred on the origin.
        rig.player->GetComponent<engine::RigidBody>()->SetIsKinematic(true);
        // Connected before the first step so that no spawn is missed. The signal comes while the
        // object is still at its ground point, before it is moved to the path point, so this is
        // where that position can be recorded.
        traffic->Spawned.Connect([this](MovingObject* o) {
            spawned.push_back(o);
            groundPoints.push_back(o->GetTransform().Position());
        });
        StepFrames(1, kStep);
        CloseMessage(kStep);
    }

    // Points are in world coordinates, not offsets from the spawner. Their order is kept, which
    // matters because ties go to the earlier one.
    PathPointSpawner& AddSpawner(const Vector3& at, const std::vector<Vector3>& points) {
        SceneObject& o = ActiveScene().CreateObject("Spawner");
        o.GetTransform().SetPosition(at);
        auto& spawner = o.AddComponent<PathPointSpawner>();
        for (const Vector3& p : points) {
            SceneObject& point = o.CreateChild("Point");
            point.GetTransform().SetPosition(p);
            point.AddComponent<Point>();
            spawner.objects.emplace_back(&point.GetTransform());
        }
        return spawner;
    }

    // Four steps of 0.25 make one second, one tick at the default spawnTime. With spawnTime 0.25
    // the same call covers four ticks.
    void RunIntervals(int n) { StepFrames(n * 4, kStep); }

    engine::Ref<TrafficController> traffic;
    std::vector<engine::Ref<MovingObject>> spawned;
    // Runs parallel to `spawned`: entry i is the ground point of object i. Clear both together.
    std::vector<Vector3> groundPoints;
};

// The last case has distance 0 and radius 0: 0 is not below 0, so a zero radius turns the check
// off even directly over the hero.
TEST(SpawnRing, TheInnerEdgeRejectsOnlyWhatIsStrictlyInside) {
    struct Case {
        Vector3 origin;
        float minRadius;
        bool tooClose;
    };
    // 3-4-5: exactly 5 away horizontally; heights never count.
    const Case cases[] = {
        {{3.0f, 500.0f, 4.0f}, 5.0f, false},
        {{3.0f, 500.0f, 4.0f}, 5.001f, true},
        {{3.0f, -7.0f, 4.0f}, 4.999f, false},
        {{0.0f, 500.0f, 0.0f}, 0.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrafficController::IsTooCloseToHero(c.origin, {0.0f, 0.0f, 0.0f}, c.minRadius),
                  c.tooClose)
            << "origin (" << c.origin.x << ", " << c.origin.z << ") radius " << c.minRadius;
    }
}

TEST_F(SpawnerTest, GroundPointsLieInTheRingAroundTheHero) {
    Play(
        [&](TrafficController& t) {
            t.spawnMinRadius = 12.0f;
            t.spawnMaxRadius = 30.0f;
            t.spawnTime = 0.25f;
            t.carLayerMask = 0;  // no occupancy test: every tick spawns
        },
        64);
    RunIntervals(16);
    // Sixteen intervals of four ticks give 64 chances, matching the pool of 64. Asking for 60
    // leaves room for a few ticks without a spawn.
    ASSERT_GE(groundPoints.size(), 60u);
    float nearest = 1e9f;
    for (const Vector3& p : groundPoints) {
        const float horizontal = std::hypot(p.x, p.z);
        nearest = std::min(nearest, horizontal);
        EXPECT_LE(horizontal, 30.0f + 1e-3f);
        EXPECT_NEAR(p.y, 0.0f, 0.02f) << "a ground point is on the ground slab's top";
    }
    EXPECT_GE(nearest, 12.0f);
    // Everything drawn inside the ring's hole was thrown away, not clamped to its edge.
    EXPECT_GT(nearest, 12.05f);
}

TEST_F(SpawnerTest, TheGroundRaySeesOnlyTheRaycastMask) {
    struct Case {
        std::uint32_t mask;
        float expectedHeight;
        bool spawns;
    };
    // With both layers in the mask the ray meets the roof first, whose top is at 20 + 0.5 = 20.5.
    // With the ground alone it passes through the roof to 0.
    const Case cases[] = {
        {CityLayers::kGroundMask, 0.0f, true},
        {CityLayers::kGroundMask | engine::LayerMask::Bit(CityLayers::kBuilding), 20.5f, true},
        {0u, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        Play([&](TrafficController& t) {
            t.raycastMask = c.mask;
            // A roof over the whole ground on another layer.
            SceneObject& roof = ActiveScene().CreateObject("Roof");
            roof.SetLayer(CityLayers::kBuilding);
            roof.GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
            roof.AddComponent<engine::BoxCollider>().SetSize({400.0f, 1.0f, 400.0f});
        });
        RunIntervals(3);
        if (c.spawns) {
            ASSERT_FALSE(groundPoints.empty());
            for (const Vector3& p : groundPoints)
                EXPECT_NEAR(p.y, c.expectedHeight, 0.02f);
        } else {
            EXPECT_TRUE(groundPoints.empty()) << "no ground under the mask, nothing spawns";
        }
        ClearScene();
        // Left over from an earlier case, these would make the case that expects no spawn look as
        // if it had spawned.
        spawned.clear();
        groundPoints.clear();
    }
}

TEST_F(SpawnerTest, NearestSpawnerThenNearestPointTiesGoingToTheEarlierOne) {
    Build(OneMission("LevelScores", R"("needScores": 1000000)"));
    PathPointSpawner& west = AddSpawner(
        {-10.0f, 0.0f, 0.0f}, {{-10.0f, 0.0f, 5.0f}, {-10.0f, 0.0f, -5.0f}, {-10.0f, 0.0f, 9.0f}});
    PathPointSpawner& east = AddSpawner({10.0f, 0.0f, 0.0f}, {{10.0f, 0.0f, 0.0f}});
    // Both spawners are 10 from the middle, but west's nearest point is about 11.2 away and east's
    // is 10. West still wins when listed first, so the spawner is chosen by its own position and
    // its points are compared only afterwards.
    const std::vector<engine::Ref<PathPointSpawner>> westFirst = {&west, &east};
    const std::vector<engine::Ref<PathPointSpawner>> eastFirst = {&east, &west};
    const Vector3 middle{0.0f, 0.0f, 0.0f};

    // Equally near: the earlier spawner, and within it the earlier of two equal points.
    EXPECT_EQ(TrafficController::GetStartTransformForMovingObj(westFirst, middle),
              west.objects[0].Get());
    EXPECT_EQ(TrafficController::GetStartTransformForMovingObj(eastFirst, middle),
              east.objects[0].Get());
    EXPECT_EQ(TrafficController::GetClosiestPoint(west, {-10.0f, 0.0f, 0.0f}),
              west.objects[0].Get());
    // Strictly nearer wins wherever it is listed.
    EXPECT_EQ(TrafficController::GetStartTransformForMovingObj(westFirst, {0.5f, 0.0f, 0.0f}),
              east.objects[0].Get());
    // From z = 8 the points at 5, -5 and 9 are 3, 13 and 1 away, so the last one listed wins.
    EXPECT_EQ(TrafficController::GetClosiestPoint(west, {-10.0f, 0.0f, 8.0f}),
              west.objects[2].Get());
    // Distances are 3D: a spawner nearer on the map but high above loses.
    PathPointSpawner& high = AddSpawner({0.0f, 20.0f, 5.0f}, {{0.0f, 20.0f, 5.0f}});
    PathPointSpawner& low = AddSpawner({0.0f, 0.0f, -12.0f}, {{0.0f, 0.0f, -12.0f}});
    // On the map `high` is 5 away and `low` 12, but with height `high` is about 20.6 away.
    EXPECT_EQ(TrafficController::GetStartTransformForMovingObj({&high, &low}, middle),
              low.objects[0].Get());
}

TEST_F(SpawnerTest, SpawnedObjectsStartOnTheirPointWithItAsTarget) {
    SceneObject* pointObject = nullptr;
    Play([&](TrafficController& t) {
        // The point lies 5 to the side of its spawner and is turned by 90 degrees, so a position
        // or heading taken from the spawner instead would show.
        PathPointSpawner& s = AddSpawner({0.0f, 0.0f, 60.0f}, {{5.0f, 0.0f, 60.0f}});
        pointObject = &s.objects[0]->GetSceneObject();
        pointObject->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        t.spawners = {&s};
    });
    RunIntervals(1);
    ASSERT_EQ(spawned.size(), 1u);
    MovingObject& o = *spawned[0];
    EXPECT_EQ(o.target.Get(), pointObject->GetComponent<Point>());
    EXPECT_EQ(o.controller.Get(), traffic.Get());
    EXPECT_LT(engine::Distance(o.GetTransform().Position(), {5.0f, 0.0f, 60.0f}), 1e-4f);
    EXPECT_NEAR(o.GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    // The ground point that chose the path was in the ring, far from the point itself.
    EXPECT_LE(std::hypot(groundPoints[0].x, groundPoints[0].z), 30.0f + 1e-3f);
}

TEST_F(SpawnerTest, ACarNearTheChosenPointPreventsTheSpawn) {
    struct Case {
        float blockerDistance;  // from the only path point
        bool spawns;
    };
    // The car's box reaches 2 m ahead of its origin: at 19 m it is inside the 20 m sphere.
    const Case cases[] = {{19.0f, false}, {25.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blockerDistance);
        Play([&](TrafficController&) {
            scenes::RegisterTrafficTemplates(GetEngine().Templates());
            // Placed during setup, so the car is already there at the first spawn tick. Its
            // template has to be registered before Find can return it.
            SceneObject* car = engine::Instantiate(
                GetEngine().Templates().Find(scenes::kCarTemplate),
                Vector3{0.0f, 0.0f, 60.0f + c.blockerDistance}, engine::QuatIdentity());
            ASSERT_NE(car, nullptr);
        });
        RunIntervals(4);
        // Only whether anything spawned is compared, not how many: a spawned object stands on the
        // sole path point, on the car layer, and can itself block the next one.
        EXPECT_EQ(!spawned.empty(), c.spawns);
        ClearScene();
        spawned.clear();
        groundPoints.clear();
    }
}

TEST_F(SpawnerTest, AtMostOneSpawnPerIntervalAndNoneAtTheLimit) {
    Play([&](TrafficController& t) {
        t.maxObjectCount = 3;
        // Everything spawns on the same path point, so the occupancy test is switched off to leave
        // the limit as the only brake. The pool holds 8, so it is not what stops the count at 3.
        t.carLayerMask = 0;
    });
    std::vector<std::size_t> counts;
    for (int i = 0; i < 5; ++i) {
        RunIntervals(1);
        counts.push_back(spawned.size());
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 3, 3, 3}));
    EXPECT_EQ(traffic->spawnedObjects.size(), 3u);
}

TEST_F(SpawnerTest, MaxObjectCountZeroSpawnsNothing) {
    Play([&](TrafficController& t) {
        t.maxObjectCount = 0;
        t.carLayerMask = 0;
    });
    RunIntervals(10);
    EXPECT_TRUE(spawned.empty());
}

TEST_F(SpawnerTest, FarObjectsLeaveOnePerIntervalInListOrderAndTheEdgeStays) {
    Play([&](TrafficController& t) {
        t.maxObjectCount = 3;
        t.carLayerMask = 0;
    });
    RunIntervals(3);
    ASSERT_EQ(spawned.size(), 3u);
    // Hero at the origin: the first stands exactly on the 50 m radius, the others beyond it.
    spawned[0]->GetTransform().SetPosition({30.0f, 0.0f, 40.0f});
    spawned[1]->GetTransform().SetPosition({30.0f, 0.0f, 40.01f});
    spawned[2]->GetTransform().SetPosition({0.0f, 0.0f, -80.0f});
    // Written as the square, the form in which the running controller holds the radius. The
    // objects are moved first and no frame runs in between, so the next tick sees both changes.
    traffic->spawnDestroyRadiusSquare = 50.0f * 50.0f;
    // Without this, each freed place could be filled again by a new spawn from the same pool, and
    // a recycled copy might be active again when it is checked.
    traffic->maxObjectCount = 0;  // only recycling from here on

    RunIntervals(1);
    // The second object goes first although the third is farther out, so list order decides, not
    // distance.
    EXPECT_FALSE(spawned[1]->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(spawned[2]->GetSceneObject().ActiveSelf()) << "one recycle per interval";
    RunIntervals(1);
    EXPECT_FALSE(spawned[2]->GetSceneObject().ActiveSelf());
    RunIntervals(3);
    EXPECT_TRUE(spawned[0]->GetSceneObject().ActiveSelf()) << "exactly at the radius stays";
    ASSERT_EQ(traffic->spawnedObjects.size(), 1u);
    EXPECT_EQ(traffic->spawnedObjects[0].Get(), spawned[0].Get());
}

TEST_F(SpawnerTest, ReturnInPullReleasesEvenWhatItDoesNotList) {
    Play([&](TrafficController& t) { t.maxObjectCount = 0; });
    // Taken straight from the pool, so the controller never spawned it and does not have it in
    // spawnedObjects. ReturnInPull must still hand it back, which shows as the copy going
    // inactive.
    SceneObject* copy =
        rig.pool->Acquire(kStandingPool, {0.0f, 0.0f, 0.0f}, engine::QuatIdentity());
    ASSERT_NE(copy, nullptr);
    traffic->ReturnInPull(*copy->GetComponent<MovingObject>());
    EXPECT_FALSE(copy->ActiveSelf());
}

}  // namespace
}  // namespace vantry::test
