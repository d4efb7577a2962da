#include "scenes/city/CityMission.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "game/levels/LevelCircle.h"
#include "game/levels/LevelData.h"
#include "scenes/boot/GameBoot.h"
#include "scenes/city/CityLayers.h"
#include "scenes/city/CityStartPoints.h"
#include "scenes/templates/PropTemplates.h"
#include "scenes/templates/TrafficTemplates.h"
#include "utils/pool/ObjectPoolManager.h"
#include "utils/pool/PoolLibrary.h"
#include "world/Destructible.h"
#include "world/ItemController.h"
#include "world/Player.h"
#include "world/TrafficController.h"

namespace vantry::scenes {

namespace {

// Crates and bins farther than this are not drawn: a city of hundreds of props stays cheap.
constexpr float kPropCullDistance = 80.0f;

void AddPool(ObjectPoolManager& pool, const char* templateName, int amount) {
    pool.PoolLibrary()->Nodes().push_back(std::make_shared<Hollowbell::PoolLibraryNode>(
        amount, templateName, engine::Engine::Current().Templates().Find(templateName)));
}

TrafficController& AddTraffic(engine::Scene& scene, const char* name, const char* poolName,
                              int maxCount, float clearance,
                              const std::vector<engine::Ref<PathPointSpawner>>& spawners,
                              const CityTrafficOptions& o, const MissionRig& rig) {
    auto& traffic = scene.CreateObject(name).AddComponent<TrafficController>();
    traffic.maxObjectCount = maxCount;
    traffic.spawnTime = o.spawnTime;
    traffic.spawnMinRadius = o.spawnMinRadius;
    traffic.spawnMaxRadius = o.spawnMaxRadius;
    traffic.spawnDestroyRadius = o.spawnDestroyRadius;
    traffic.popup = rig.popups;
    traffic.dontSpawnIfCloserThen = clearance;
    traffic.carLayerMask = CityLayers::kTrafficMask;
    traffic.raycastMask = CityLayers::kGroundMask;
    traffic.movingObjectNames = {poolName};
    traffic.spawners = spawners;
    return traffic;
}

// The city is a world of bodies, walkers and tweened pick-ups: the engine's services must have
// made those systems. A missing one is reported, not made here out of order.
void RequireWorldServices(const engine::Engine& engine) {
    engine.RequireSystem<engine::PhysicsSystem>("physics system");
    engine.RequireSystem<engine::NavSystem>("navigation system");
    engine.RequireSystem<engine::TweenSystem>("tween system");
}

}  // namespace

CityMission BuildCityMission(engine::Scene& scene, const CityMissionOptions& options) {
    engine::BuildScope build;
    engine::Engine& engine = engine::Engine::Current();
    RegisterTrafficTemplates(engine.Templates());
    CityLayers::NameLayers(engine.RequireSystem<engine::PhysicsSystem>("physics system"));

    CityMission mission;
    MissionRigOptions rigOptions = options.rig;
    const engine::Vector2 half = CityHalfExtent(options.city);
    rigOptions.map.centre = {0.0f, 0.0f, 0.0f};
    rigOptions.map.halfSize = std::max(half.x, half.y) * 1.05f;  // a margin round the edge
    rigOptions.map.markerLayer = CityLayers::kMapMarker;
    if (rigOptions.cullDistances.empty()) {
        rigOptions.cullDistances = {{CityLayers::kProp, kPropCullDistance}};
    }
    if (rigOptions.cameraObstacles == 0) {
        rigOptions.cameraObstacles =
            engine::LayerMask::Bit(CityLayers::kBuilding) | CityLayers::kGroundMask;
    }
    mission.rig = BuildMissionRig(scene, rigOptions);
    const CityTrafficOptions& t = options.traffic;
    // A wreck or a body stays listed by its controller until it is back in the pool, so one copy
    // per live object is enough.
    AddPool(*mission.rig.pool, kCarTemplate, t.maxCars);
    AddPool(*mission.rig.pool, kPedestrianTemplate, t.maxPedestrians);
    AddPool(*mission.rig.pool, kCarWreckFxTemplate, t.wreckEffects);

    CityOptions cityOptions = options.city;
    if (!cityOptions.onProp) {
        cityOptions.onProp = [](engine::SceneObject& prop) {
            prop.AddComponent<Destructible>().fxName = kPropBreakFxTemplate;
        };
    }
    if (!cityOptions.onRing) {
        cityOptions.onRing = [](engine::SceneObject& ring, engine::SceneObject* next) {
            auto& circle = ring.AddComponent<LevelCircle>();
            circle.nextCircle = next;
            circle.lastCircle = next == nullptr;
        };
    }
    mission.city = BuildCity(scene, cityOptions);
    // Pick-ups land on the city's open ground: never inside a building or in the pond.
    mission.rig.items->mask =
        cityOptions.pickupGround ? CityLayers::kPickupGroundMask : CityLayers::kGroundMask;
    mission.rig.player->GetTransform().SetPosition(mission.city.heroStart);
    mission.cars = &AddTraffic(scene, "CarTraffic", kCarTemplate, t.maxCars, t.carClearance,
                               mission.city.roadSpawners, t, mission.rig);
    mission.pedestrians =
        &AddTraffic(scene, "PedestrianTraffic", kPedestrianTemplate, t.maxPedestrians,
                    t.pedestrianClearance, mission.city.sidewalkSpawners, t, mission.rig);
    return mission;
}

void RegisterCityScene(engine::Engine& engine) {
    engine.Scenes().Register(kCitySceneName, [](engine::Scene& scene) {
        RequireWorldServices(engine::Engine::Current());
        if (!BootGame(scene)) return;  // logged: the game cannot run without its data
        engine::BuildScope build;
        CityMissionOptions options;
        options.rig.data = LoadRunData();
        // Every mission's rings hang under its own start point instead, hidden unless it is
        // played: elsewhere a hero with a jetpack pick-up could fly through a chain and win a
        // mission of another kind.
        options.city.ringCount = 0;
        CityMission mission = BuildCityMission(scene, options);
        BuildCityStartPoints(scene, *options.rig.data.levels, options.city,
                             mission.rig.player->GetTransform());
    });
}

}  // namespace vantry::scenes
