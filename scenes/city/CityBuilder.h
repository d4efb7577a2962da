#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine {
class Scene;
class SceneObject;
class NavMesh;
class WaterVolume;
}  // namespace engine

namespace vantry {

class PathPointSpawner;

}  // namespace vantry

namespace vantry::scenes {

// What the city builder makes. Distances in metres; the city is centred on the origin with its
// ground's top at y = 0.
struct CityOptions {
    int blocksX = 4;
    int blocksZ = 4;
    float blockSize = 40.0f;     // edge of one block: sidewalk ring and building lot
    float roadWidth = 12.0f;     // two lanes between neighbouring blocks
    float sidewalkWidth = 4.0f;  // inside the block's edge
    float carPointSpacing = 10.0f;
    float walkPointSpacing = 8.0f;
    float buildingMinHeight = 8.0f;
    float buildingMaxHeight = 30.0f;
    int propsPerBlock = 6;  // "Destructible" boxes along each block's kerb
    static constexpr int kMiddleBlock = -2;
    static constexpr int kNoPond = -1;
    // The block (index blocksX × row + column) that holds the pond instead of buildings.
    int pondBlock = kMiddleBlock;
    int ringCount = 8;  // a chain of rings over the middle street; 0 for none
    float ringHeight = 10.0f;
    // Invisible boxes over the open ground on CityLayers::kPickupGround, for the pick-up
    // spawner's ray: the ground itself runs on under the buildings and the pond.
    bool pickupGround = true;
    std::uint32_t seed = 1;  // building heights; the same seed builds the same city
    bool buildNavMesh = true;
    engine::NavMeshSettings navSettings = DefaultNavSettings();

    // Hooks for components this builder does not know: called on each prop (tagged
    // "Destructible", a static box collider, no rigid body yet) and on each ring (a trigger,
    // `next` the following ring of the chain or null for the last one) as they are made, inside
    // the build, so the added components wake with the city.
    std::function<void(engine::SceneObject& prop)> onProp;
    std::function<void(engine::SceneObject& ring, engine::SceneObject* next)> onRing;

    static engine::NavMeshSettings DefaultNavSettings() {
        engine::NavMeshSettings s;
        s.cellSize = 0.4f;
        s.agentRadius = 0.4f;
        return s;
    }
};

// The parts of a built city that other builders, tests and benchmarks reach for.
struct City {
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::NavMesh> navMesh;
    // One closed loop of points per block: cars drive the road lane around the block clockwise
    // (seen from above: right-hand traffic), pedestrians the sidewalk both ways.
    std::vector<engine::Ref<PathPointSpawner>> roadSpawners;
    std::vector<engine::Ref<PathPointSpawner>> sidewalkSpawners;
    std::vector<engine::Ref<engine::SceneObject>> buildings;
    std::vector<engine::Ref<engine::SceneObject>> props;
    // In chain order; only the first is active.
    std::vector<engine::Ref<engine::SceneObject>> rings;
    engine::Ref<engine::WaterVolume> pond;
    // The boxes of the open ground where pick-ups may lie (see CityOptions::pickupGround).
    std::vector<engine::Ref<engine::SceneObject>> pickupGround;
    // The middle crossing, where the hero starts.
    engine::Vector3 heroStart{0.0f};
    // Half the city's extent along x and z, roads included.
    engine::Vector2 halfExtent{0.0f};
};

// Half the extent along x and z (roads included) of a city built with `options`; the city is
// centred on the origin.
engine::Vector2 CityHalfExtent(const CityOptions& options);

// Builds the city into `scene` under a root object "City", inside one build (everything wakes
// together when the outermost build ends), and builds its navigation mesh last. Invisible walls
// stand round its edge.
City BuildCity(engine::Scene& scene, const CityOptions& options);

}  // namespace vantry::scenes
