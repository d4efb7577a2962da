#include "scenes/city/CityMission.h"

#include <memory>
#include <string>

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "game/levels/LevelCatalogue.h"
#include "game/levels/LevelData.h"
#include "scenes/city/CityLayers.h"
#include "scenes/templates/TrafficTemplates.h"
#include "utils/pool/ObjectPoolManager.h"
#include "utils/pool/PoolLibrary.h"
#include "world/Player.h"
#include "world/TrafficController.h"

namespace vantry::scenes {

namespace {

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

// The city's own catalogue when nothing chose a mission before it was loaded.
GameDataAssets DefaultCityData(engine::Engine& engine) {
    GameDataAssets data;
    if (GameData::Instance() && GameData::Instance()->levelData) {
        data.levels = GameData::Instance()->levelData;
        data.money = GameData::Instance()->moneyData;
        return data;
    }
    LevelCatalogueResult r = LevelCatalogue::FromJson(
        R"({"missions": [{"kind": "LevelCarDestruction", "name": "city-cars",
            "sceneName": "city", "description": ["cars"], "reward": 100,
            "needDestroyedCars": 10}]})",
        engine.Assets(), "city default");
    if (!r.catalogue) engine::Log::Error("city: default catalogue rejected: {}", r.error);
    data.levels = r.catalogue;
    MoneyData* money = engine.Assets().Find<MoneyData>("money");
    data.money = money ? money : &engine.Assets().Create<MoneyData>("money");
    return data;
}

void EnsureWorldServices(engine::Engine& engine) {
    if (!engine.GetSystem<engine::PhysicsSystem>()) engine.AddSystem<engine::PhysicsSystem>();
    if (!engine.GetSystem<engine::NavSystem>()) engine.AddSystem<engine::NavSystem>();
    if (!engine.GetSystem<engine::TweenSystem>()) engine.AddSystem<engine::TweenSystem>();
}

}  // namespace

CityMission BuildCityMission(engine::Scene& scene, const CityMissionOptions& options) {
    engine::BuildScope build;
    engine::Engine& engine = engine::Engine::Current();
    RegisterTrafficTemplates(engine.Templates());
    if (auto* physics = engine.GetSystem<engine::PhysicsSystem>()) CityLayers::NameLayers(*physics);

    CityMission mission;
    mission.rig = BuildMissionRig(scene, options.rig);
    const CityTrafficOptions& t = options.traffic;
    // A wreck or a body stays listed by its controller until it is back in the pool, so one copy
    // per live object is enough.
    AddPool(*mission.rig.pool, kCarTemplate, t.maxCars);
    AddPool(*mission.rig.pool, kPedestrianTemplate, t.maxPedestrians);
    AddPool(*mission.rig.pool, kCarWreckFxTemplate, t.wreckEffects);

    mission.city = BuildCity(scene, options.city);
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
        engine::Engine& current = engine::Engine::Current();
        EnsureWorldServices(current);
        CityMissionOptions options;
        options.rig.data = DefaultCityData(current);
        BuildCityMission(scene, options);
    });
}

}  // namespace vantry::scenes
