/*
 * Checks the generated city in two ways. The builder tests call BuildCity directly through a
 * fixture that records its hooks, then inspect the path loops, ground, props, pond, rings and
 * repeatability. The scene tests load the registered city scene as the game does. They choose a
 * level before loading, because the scene sets itself up for the current level, and then look at
 * the running mission and its objects.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/locomotion/WaterVolume.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/GameMessage.h"
#include "game/GameState.h"
#include "game/levels/LevelCarDestruction.h"
#include "game/levels/LevelCircle.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelFly.h"
#include "scenes/SceneCatalog.h"
#include "scenes/boot/GameBoot.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/city/CityLayers.h"
#include "scenes/city/CityMission.h"
#include "support/EngineFixture.h"
#include "utils/pool/ObjectPoolManager.h"
#include "utils/pool/PoolLibrary.h"
#include "world/Car.h"
#include "world/Destructible.h"
#include "world/Human.h"
#include "world/PathPointSpawner.h"
#include "world/Player.h"
#include "world/Point.h"
#include "world/TrafficController.h"

namespace vantry::test {
namespace {

using engine::SceneObject;
using engine::Vector3;
namespace CityLayers = scenes::CityLayers;

// Collects the objects that the builder hands to its hooks, so a test can compare them with the
// lists in the returned city. The pointers are plain and stay valid just as long as the scene
// keeps the objects.
class CityBuilderTest : public EngineTest {
protected:
    CityBuilderTest() {}
    // Takes the options by value: the hooks set here replace any the caller gave, and the caller's
    // own copy stays unchanged for another build. The recorded lists are not cleared between
    // builds, so a second call appends to them.
    scenes::City Build(scenes::CityOptions options) {
        options.onProp = [this](SceneObject& p) { hookedProps.push_back(&p); };
        options.onRing = [this](SceneObject& r, SceneObject* next) {
            hookedRings.push_back({&r, next});
        };
        scenes::City city = scenes::BuildCity(ActiveScene(), options);
        StepFrames(2);
        return city;
    }
    std::vector<SceneObject*> hookedProps;
    std::vector<std::pair<SceneObject*, SceneObject*>> hookedRings;
};

// Follows `next` from the first point; returns how many steps close the loop, or -1.
template <class Next>
int LoopLength(const PathPointSpawner& spawner, Next next) {
    // The spawner must have at least one point, since the first is read unchecked.
    const Point* start = spawner.objects[0]->GetComponent<Point>();
    const Point* p = start;
    // Bounded by the number of points, so a chain that runs into a ring without the start ends
    // with -1 instead of looping forever. A null link also gives -1. A closed loop that skips
    // points returns fewer steps than there are points, which is why the callers compare with the
    // full count.
    for (int steps = 1; steps <= static_cast<int>(spawner.objects.size()); ++steps) {
        p = next(*p);
        if (!p) return -1;
        if (p == start) return steps;
    }
    return -1;
}

TEST_F(CityBuilderTest, EveryBlockHasAClosedRoadLoopAndATwoWaySidewalkLoop) {
    scenes::CityOptions options;
    options.blocksX = 3;
    options.blocksZ = 2;
    const scenes::City city = Build(options);
    // One road loop and one sidewalk loop for each block: 3 × 2 = 6.
    ASSERT_EQ(city.roadSpawners.size(), 6u);
    ASSERT_EQ(city.sidewalkSpawners.size(), 6u);
    for (const auto& road : city.roadSpawners) {
        EXPECT_EQ(LoopLength(*road, [](const Point& p) { return p.nextPoint.Get(); }),
                  static_cast<int>(road->objects.size()));
        // Right-hand traffic: seen from above the loop turns clockwise around its block.
        float area = 0.0f;
        // Sums the cross products of neighbouring points, which gives twice the signed area in the
        // x-z plane. The unit square walked (0,0), (0,1), (1,1), (1,0) in (x, z) is clockwise from
        // above and gives 0 - 1 - 1 + 0 = -2, hence the negative sign expected below.
        for (std::size_t i = 0; i < road->objects.size(); ++i) {
            const Vector3 a = road->objects[i]->Position();
            // The modulo pairs the last point with the first, so the closing side is part of the
            // sum.
            const Vector3 b = road->objects[(i + 1) % road->objects.size()]->Position();
            area += a.x * b.z - b.x * a.z;
        }
        EXPECT_LT(area, 0.0f);
    }
    for (const auto& walk : city.sidewalkSpawners) {
        const int n = static_cast<int>(walk->objects.size());
        EXPECT_EQ(LoopLength(*walk, [](const Point& p) { return p.nextPoint.Get(); }), n);
        EXPECT_EQ(LoopLength(*walk, [](const Point& p) { return p.previousPoint.Get(); }), n);
        for (const auto& t : walk->objects) {
            const Point& p = *t->GetComponent<Point>();
            // Two full loops alone would not show that one is the reverse of the other; this ties
            // each forward link to the backward link of its neighbour.
            EXPECT_EQ(p.nextPoint->previousPoint.Get(), &p);
            engine::NavMeshHit hit;
            EXPECT_TRUE(city.navMesh->SamplePosition(t->Position(), 0.3f, hit))
                << "a sidewalk point off the walkable mesh";
        }
    }
    // Points are no farther apart than asked.
    for (const auto& road : city.roadSpawners) {
        // Also measures the gap from the last point back to the first, and the small tolerance
        // absorbs rounding.
        for (std::size_t i = 0; i < road->objects.size(); ++i) {
            const Vector3 a = road->objects[i]->Position();
            const Vector3 b = road->objects[(i + 1) % road->objects.size()]->Position();
            EXPECT_LE(engine::Distance(a, b), options.carPointSpacing + 1e-3f);
        }
    }
}

TEST_F(CityBuilderTest, TheGroundRayFindsGroundEverywhereAndPathsStayClearOfBuildings) {
    scenes::CityOptions options;
    const scenes::City city = Build(options);
    // Seeded after the build, so the 200 sample places do not depend on how many random numbers
    // building the city drew.
    engine::Random::Seed(3);
    for (int i = 0; i < 200; ++i) {
        // The factor 0.99 keeps the rays just inside the outer edge. The extent is
        // two-dimensional, so its y is the half size along z.
        const Vector3 at{engine::Random::Range(-city.halfExtent.x, city.halfExtent.x) * 0.99f,
                         500.0f,
                         engine::Random::Range(-city.halfExtent.y, city.halfExtent.y) * 0.99f};
        engine::RaycastHit hit;
        // From a height of 500 the ray reaches down to -1000, so a missing hit means a gap in the
        // ground and not a ray that was too short.
        ASSERT_TRUE(engine::Physics::Raycast(at, engine::Vec3::Down, hit, 1500.0f,
                                             CityLayers::kGroundMask));
        EXPECT_EQ(hit.collider->Layer(), CityLayers::kGround);
    }
    // No path point lies inside a building or a prop.
    for (const auto* list : {&city.roadSpawners, &city.sidewalkSpawners}) {
        for (const auto& spawner : *list) {
            for (const auto& t : spawner->objects) {
                // The sphere spans 0.6 to 1.4 above the point, so it finds walls and props within
                // 0.4 to the side without looking at the ground itself.
                const auto inside =
                    engine::Physics::OverlapSphere(t->Position() + Vector3{0.0f, 1.0f, 0.0f}, 0.4f,
                                                   engine::LayerMask::Bit(CityLayers::kBuilding) |
                                                       engine::LayerMask::Bit(CityLayers::kProp));
                EXPECT_TRUE(inside.empty())
                    << "point at " << t->Position().x << ", " << t->Position().z;
            }
        }
    }
    // Without any buildings the clearance checks above would pass without proving much.
    EXPECT_FALSE(city.buildings.empty());
}

TEST_F(CityBuilderTest, PropsPondAndRingsAreThereForTheOtherPartsToHookInto) {
    scenes::CityOptions options;
    options.blocksX = 3;
    options.blocksZ = 3;
    options.propsPerBlock = 5;
    options.ringCount = 4;
    const scenes::City city = Build(options);

    // Nine blocks with five props each.
    ASSERT_EQ(city.props.size(), 45u);
    // Equal counts show that the hook ran as many times as there are props.
    ASSERT_EQ(hookedProps.size(), city.props.size());
    for (const auto& prop : city.props) {
        EXPECT_NE(prop->Tag().find("Destructible"), std::string::npos);
        ASSERT_NE(prop->GetComponent<engine::BoxCollider>(), nullptr);
        EXPECT_FALSE(prop->GetComponent<engine::BoxCollider>()->IsTrigger());
        EXPECT_EQ(prop->GetComponent<engine::RigidBody>(), nullptr) << "static until struck";
    }

    ASSERT_TRUE(city.pond);
    const auto* water = city.pond->GetSceneObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(water, nullptr);
    EXPECT_TRUE(water->IsTrigger());
    EXPECT_LT(city.pond->SurfaceHeight(), 0.0f) << "below the bank";
    engine::NavMeshHit hit;
    // Searches one unit around the middle of the pond, so mesh along the bank farther out does not
    // matter.
    EXPECT_FALSE(city.navMesh->SamplePosition(city.pond->GetTransform().Position(), 1.0f, hit))
        << "nobody walks on the water";

    ASSERT_EQ(city.rings.size(), 4u);
    ASSERT_EQ(hookedRings.size(), 4u);
    for (std::size_t i = 0; i < city.rings.size(); ++i) {
        EXPECT_EQ(city.rings[i]->ActiveSelf(), i == 0) << "only the first ring shows";
        // Each ring is hooked together with its successor: of four rings, 0 gets 1, 1 gets 2, 2
        // gets 3, and the last gets null, which marks the end of the chain.
        EXPECT_EQ(hookedRings[i].second,
                  i + 1 < city.rings.size() ? city.rings[i + 1].Get() : nullptr);
        EXPECT_TRUE(city.rings[i]->GetComponent<engine::Collider>()->IsTrigger());
    }
}

TEST_F(CityBuilderTest, TheSameSeedBuildsTheSameCity) {
    scenes::CityOptions options;
    options.blocksX = 2;
    options.blocksZ = 2;
    const scenes::City a = Build(options);
    // Copied out now, because the first city's objects are destroyed before the comparison.
    std::vector<float> heights;
    for (const auto& b : a.buildings)
        heights.push_back(b->GetComponent<engine::BoxCollider>()->Size().y);
    for (const auto& root : ActiveScene().Roots())
        engine::Destroy(*root);
    StepFrames(1);
    // Uses the same options, and so the same seed, as the first build. Comparing by index also
    // demands that the buildings come in the same order.
    const scenes::City b = Build(options);
    ASSERT_EQ(b.buildings.size(), heights.size());
    // The count was asserted just before, so indexing both lists by the same i stays in range.
    for (std::size_t i = 0; i < heights.size(); ++i)
        EXPECT_FLOAT_EQ(b.buildings[i]->GetComponent<engine::BoxCollider>()->Size().y, heights[i]);
}

// The scene as the game loads it: no ad network and no services added beforehand.
class CitySceneTest : public EngineTest {};

TEST_F(CitySceneTest, LoadsWithItsServicesAndPlaysItsDefaultMission) {
    // Created before the registration and the load, so errors logged during either are counted
    // too.
    engine::LogCapture log;
    scenes::RegisterAll(GetEngine());
    // The catalogue's first car mission, as a mission button would choose it.
    LevelData& levels = *scenes::LoadRunData().levels;
    // Searched by type instead of a fixed index, so the catalogue may be reordered. The value
    // stays -1 when no such mission exists, and the assertion then stops the test before it is
    // used as an index.
    int carMission = -1;
    for (int i = 0; i < levels.Count() && carMission < 0; ++i) {
        if (dynamic_cast<LevelCarDestruction*>(levels[i])) carMission = i;
    }
    ASSERT_GE(carMission, 0);
    // Must come before the load, since the mission is started from the current level while the
    // scene comes up.
    levels.SetCurrentLevelIndex(carMission);
    ASSERT_TRUE(GetEngine().Scenes().LoadSceneNow(scenes::kCitySceneName));
    // Prints the awake and dormant state of each root to stderr for diagnosis; nothing is asserted
    // here.
    for (const auto& r : ActiveScene().Roots()) {
        int aw = 0, n = 0;
        for (const auto& c : r->Components()) {
            ++n;
            aw += c->IsAwake();
        }
        fprintf(stderr, "root %s active %d comps %d awake %d dormant %d\n", r->Name().c_str(),
                r->ActiveInHierarchy(), n, aw, r->IsDormant());
    }
    // The fixture added neither system, so finding them shows that loading the scene brought them
    // in.
    ASSERT_NE(GetEngine().GetSystem<engine::PhysicsSystem>(), nullptr);
    ASSERT_NE(GetEngine().GetSystem<engine::NavSystem>(), nullptr);
    StepFrames(1);
    ASSERT_NE(GameState::instance.Get(), nullptr);
    auto* level = dynamic_cast<LevelCarDestruction*>(GameState::instance->currentLevel.Get());
    ASSERT_NE(level, nullptr) << "the mission never started";
    // Adverts are simply off without a network; nothing on the way fails.
    EXPECT_EQ(log.Count(engine::Log::Level::Error, ""), 0);
    auto* message = engine::FindObjectOfType<GameMessage>();
    ASSERT_NE(message, nullptr);
    // Closing may bring up another page, so it repeats until the message object is inactive. The
    // limit of eight keeps a message that never closes from hanging the test.
    for (int page = 0; page < 8 && message->messageObject->ActiveSelf(); ++page) {
        message->CloseButtonLogic();
        StepFrames(1);
    }

    {
        std::vector<SceneObject*> all;
        ActiveScene().ForEachObject([&](SceneObject& o) {
            if (o.Name() == ObjectPoolManager::kObjectName) all.push_back(&o);
        });
        // Prints 1 when the first pool object found is the one behind the singleton, 0 when it is
        // another, and -1 when there is none.
        fprintf(
            stderr, "pools %zu same %d\n", all.size(),
            (int)(all.empty() ? -1 : all[0] == &ObjectPoolManager::Instance()->GetSceneObject()));
    }
    fprintf(stderr, "started %d enabled %d awake %d\n", ObjectPoolManager::Instance()->HasStarted(),
            ObjectPoolManager::Instance()->IsActiveAndEnabled(),
            ObjectPoolManager::Instance()->IsAwake());
    for (const auto& node : ObjectPoolManager::Instance()->PoolLibrary()->Nodes())
        fprintf(stderr, "node %s %d %zu\n", node->Name().c_str(), node->Maximum(),
                node->Instances().size());
    std::vector<TrafficController*> controllers = engine::FindObjectsOfType<TrafficController>();
    // One controller for cars and one for pedestrians; their order in the list is not relied on.
    ASSERT_EQ(controllers.size(), 2u);
    ASSERT_TRUE(StepUntil(
        [&] {
            // Both must hold three objects at the same moment, within 1800 frames or 30 seconds.
            return controllers[0]->spawnedObjects.size() >= 3 &&
                   controllers[1]->spawnedObjects.size() >= 3;
        },
        60 * 30))
        << "the city stays empty: " << controllers[0]->spawnedObjects.size() << " "
        << controllers[1]->spawnedObjects.size() << " scale " << engine::Time::TimeScale()
        << " active " << message->messageObject->ActiveSelf() << " hero "
        << GameState::instance->player->GetTransform().Position().y;
    Car* car = nullptr;
    for (TrafficController* c : controllers) {
        for (const auto& o : c->spawnedObjects) {
            // Takes the first object that really is a car. The cast yields null for pedestrians,
            // so both controllers can be searched alike.
            if (!car) car = dynamic_cast<Car*>(o.Get());
        }
    }
    ASSERT_NE(car, nullptr);
    car->GetHit(GameState::instance->player.Get(), 1.0f);
    // Read without stepping a frame, so the count has to travel from the hit to the level within
    // the call.
    EXPECT_EQ(level->destroyedCars, 1);
    // Not a flying mission: no rings to fly through.
    EXPECT_EQ(engine::FindObject("Rings"), nullptr);
}

TEST_F(CitySceneTest, AFlyingMissionGetsTheRingChainAndPropsBreak) {
    scenes::RegisterAll(GetEngine());
    LevelData& levels = *scenes::LoadRunData().levels;
    // Same search as for the car mission: the first flying level, or -1 if the catalogue has none.
    int flyMission = -1;
    for (int i = 0; i < levels.Count() && flyMission < 0; ++i) {
        if (dynamic_cast<LevelFly*>(levels[i])) flyMission = i;
    }
    ASSERT_GE(flyMission, 0);
    levels.SetCurrentLevelIndex(flyMission);
    ASSERT_TRUE(GetEngine().Scenes().LoadSceneNow(scenes::kCitySceneName));
    StepFrames(1);

    SceneObject* chain = engine::FindObject("Rings");
    ASSERT_NE(chain, nullptr);
    std::vector<LevelCircle*> rings;
    // Walks the children directly, which also reaches the rings that are still inactive.
    for (const auto& ring : chain->Children())
        rings.push_back(ring->GetComponent<LevelCircle>());
    // Two rings at least, so the loop below meets both a ring with a successor and the last one.
    ASSERT_GE(rings.size(), 2u);
    for (std::size_t i = 0; i < rings.size(); ++i) {
        ASSERT_NE(rings[i], nullptr);
        const bool last = i + 1 == rings.size();
        // With three rings, 0 and 1 point at their successors and are not marked last, while 2 is
        // marked last and points at nothing. The first alone is active at the start.
        EXPECT_EQ(rings[i]->lastCircle, last);
        EXPECT_EQ(rings[i]->nextCircle.Get(), last ? nullptr : &rings[i + 1]->GetSceneObject());
        EXPECT_EQ(rings[i]->GetSceneObject().ActiveSelf(), i == 0);
    }

    std::vector<Destructible*> props = engine::FindObjectsOfType<Destructible>();
    // An empty list would let the loop below pass without checking a single prop.
    ASSERT_FALSE(props.empty());
    for (Destructible* d : props)
        EXPECT_NE(d->GetSceneObject().Tag().find("Destructible"), std::string::npos);
}

}  // namespace
}  // namespace vantry::test
