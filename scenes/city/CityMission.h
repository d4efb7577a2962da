#pragma once

#include "engine/core/Object.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/mission/MissionRig.h"

namespace engine {
class Engine;
}

namespace vantry {

class TrafficController;

}  // namespace vantry

namespace vantry::scenes {

inline constexpr const char* kCitySceneName = "city";

struct CityTrafficOptions {
    int maxCars = 12;
    int maxPedestrians = 20;
    float spawnTime = 1.0f;  // seconds between spawns (and recycles) of each controller
    float spawnMinRadius = 30.0f;
    float spawnMaxRadius = 70.0f;
    float spawnDestroyRadius = 110.0f;
    float carClearance = 12.0f;        // no car starts this close to another actor
    float pedestrianClearance = 4.0f;  // the same for pedestrians
    int wreckEffects = 6;
};

struct CityMissionOptions {
    MissionRigOptions rig;
    CityOptions city;
    CityTrafficOptions traffic;
};

// A played mission in the city: the mission rig, the city, the car, pedestrian and wreck-effect
// pools, and two traffic controllers (cars on the road loops, pedestrians on the sidewalk
// loops), with the hero at the middle crossing. Unless `city` has hooks of its own, props get a
// Destructible (with the rig's break effect) and rings a LevelCircle chain; the pick-up spawner
// drops its coins and jetpacks on the city's ground.
struct CityMission {
    MissionRig rig;
    City city;
    engine::Ref<TrafficController> cars;
    engine::Ref<TrafficController> pedestrians;
};

CityMission BuildCityMission(engine::Scene& scene, const CityMissionOptions& options);

// Registers the scene "city". Loading it adds the physics, navigation and tween services when
// the engine has none yet, boots the run's data (BootGame) and plays the current mission of the
// catalogue from its start point (CityStartPoints), where a flying mission's rings hang.
void RegisterCityScene(engine::Engine& engine);

}  // namespace vantry::scenes
