#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace vantry {

class MovingObject;
class PathPointSpawner;
class PopupController;

// Keeps the city populated around the hero. Every `spawnTime` seconds (scaled) it spawns one
// traffic object from the pool while fewer than `maxObjectCount` are alive: a random ground
// point in the ring between `spawnMinRadius` and `spawnMaxRadius` picks the nearest path
// network and its nearest point, and the object starts on that point unless another car or
// pedestrian stands within `dontSpawnIfCloserThen` of it. On the same interval it recycles the
// first live object farther than `spawnDestroyRadius` from the hero. Actors hand themselves
// back through ReturnInPull.
//
// Scene data must give at least one spawner with at least one point, at least one pool name
// whose template carries a MovingObject, and ground on `raycastMask` within 1000 units below
// the hero. Radii are world units.
class TrafficController : public engine::Behaviour {
public:
    // Scene data.
    int maxObjectCount = 0;
    float spawnTime = 1.0f;  // seconds of scaled time; read once when the routines start
    float spawnMinRadius = 0.0f;
    float spawnMaxRadius = 0.0f;
    float spawnDestroyRadius = 0.0f;
    engine::Ref<PopupController> popup;  // for the actors' damage texts
    float dontSpawnIfCloserThen = 20.0f;
    std::uint32_t carLayerMask = 0;
    std::uint32_t raycastMask = 0;
    std::vector<std::string> movingObjectNames;
    // Raised for every spawned object, after it joined spawnedObjects and before it is moved
    // onto its path point (it still stands on the ground point that chose the path).
    engine::Event<MovingObject*> Spawned;
    std::vector<engine::Ref<PathPointSpawner>> spawners;

    // Runtime.
    engine::Ref<engine::Transform> player;
    std::vector<engine::Ref<MovingObject>> spawnedObjects;  // live objects, in spawn order
    float spawnDestroyRadiusSquare = 0.0f;
    std::int32_t layerMaskCached = 0;

    // Forgets `obj` if it is listed, and in every case releases its scene object to the pool.
    void ReturnInPull(MovingObject& obj);

    // The ring's inner edge: a ray origin whose horizontal distance from the hero is below
    // `minRadius` is thrown away. Exactly at the radius is accepted.
    static bool IsTooCloseToHero(const engine::Vector3& origin, const engine::Vector3& hero,
                                 float minRadius);
    // The nearest point of the spawner nearest to `objTransformPos` (3D distances; ties go to
    // the earlier spawner and the earlier point). Null when the chosen spawner has no points.
    static engine::Transform* GetStartTransformForMovingObj(
        const std::vector<engine::Ref<PathPointSpawner>>& spawners,
        const engine::Vector3& objTransformPos);
    static engine::Transform* GetClosiestPoint(const PathPointSpawner& closiestSpawner,
                                               const engine::Vector3& objTransformPos);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine SpawnOneByOne();
    engine::Routine ReturnInPullIfFarFromPlayer();
    void Spawn(const std::string& movingObjName);
    // A ground point in the spawn ring, or nothing after 50 tries. The name is not used.
    std::optional<engine::Vector3> FindPositionForSpawn(const std::string& car) const;
    void RecycleOneFarObject();

    static constexpr int kSpawnAttempts = 50;
    static constexpr float kRayHeight = 500.0f;
    static constexpr float kRayLength = 1500.0f;
};

}  // namespace vantry
