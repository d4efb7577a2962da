/*
 * Two routines run side by side on the same interval: one adds a pooled copy to the traffic, the
 * other gives a far one back. They share spawnedObjects, whose size is the count held against
 * maxObjectCount. A spawn goes from a random ground point to a path point, then through an overlap
 * test, and only then takes a copy from the pool. Awake has to find the player first, because
 * without it both the search for ground and the recycling give up at once.
 */
#include "world/TrafficController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "utils/pool/ObjectPoolManager.h"
#include "world/MovingObject.h"
#include "world/PathPointSpawner.h"
#include "world/Point.h"

namespace vantry {

namespace {

// Uniform in the unit disc: rejection from the square keeps the density flat.
engine::Vector2 RandomInsideUnitCircle() {
    for (;;) {
        const float x = engine::Random::Range(-1.0f, 1.0f);
        const float y = engine::Random::Range(-1.0f, 1.0f);
        // A corner such as (1, 1) gives 2 and is drawn again. The disc covers about 79% of the
        // square, so the loop soon ends, but the number of draws it takes from the random stream
        // varies.
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

float SquaredDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

void TrafficController::Awake() {
    if (engine::SceneObject* hero = engine::FindObjectWithTag("Player")) {
        player = &hero->GetTransform();
    } else {
        engine::Log::Error("TrafficController '{}': no object tagged \"Player\"",
                           GetSceneObject().Name());
    }
    // Compared with squared distances later: a radius of 200 is kept as 40000. A change to
    // spawnDestroyRadius after Awake has no effect until this is computed again.
    spawnDestroyRadiusSquare = spawnDestroyRadius * spawnDestroyRadius;
    spawnedObjects.clear();
    layerMaskCached = static_cast<std::int32_t>(carLayerMask);
}

void TrafficController::OnEnable() {
    StartRoutine(SpawnOneByOne());
    StartRoutine(ReturnInPullIfFarFromPlayer());
}

engine::Routine TrafficController::SpawnOneByOne() {
    const float wait = spawnTime;
    for (;;) {
        // The wait comes first, so enabling the controller does not spawn anything on the spot.
        co_await engine::WaitSeconds{wait};
        // The cast keeps the comparison signed: a maxObjectCount of -1 stops spawning, where an
        // unsigned comparison would turn it into a huge limit. Entries whose object is gone still
        // count here until RecycleOneFarObject drops them.
        if (static_cast<int>(spawnedObjects.size()) < maxObjectCount &&
            !movingObjectNames.empty()) {
            // Relies on the integer Range leaving out its upper end: three names need an index
            // from 0 to 2.
            const int index = engine::Random::Range(0, static_cast<int>(movingObjectNames.size()));
            Spawn(movingObjectNames[static_cast<std::size_t>(index)]);
        }
    }
}

engine::Routine TrafficController::ReturnInPullIfFarFromPlayer() {
    const float wait = spawnTime;
    for (;;) {
        co_await engine::WaitSeconds{wait};
        RecycleOneFarObject();
    }
}

void TrafficController::RecycleOneFarObject() {
    if (!player) return;
    const engine::Vector3 hero = player->Position();
    // Copies torn down with their scene leave empty entries behind; they count for nothing.
    std::erase_if(spawnedObjects, [](const engine::Ref<MovingObject>& o) { return !o; });
    for (const engine::Ref<MovingObject>& obj : spawnedObjects) {
        if (SquaredDistance(obj->GetTransform().Position(), hero) > spawnDestroyRadiusSquare) {
            ReturnInPull(*obj);
            // Leaving at once is required, since ReturnInPull has just erased an element of the
            // vector being walked. It also limits a pass to one object, so five far objects take
            // five intervals.
            return;
        }
    }
}

void TrafficController::ReturnInPull(MovingObject& obj) {
    auto it = std::find(spawnedObjects.begin(), spawnedObjects.end(), &obj);
    // Erasing keeps the order of the rest, and RecycleOneFarObject takes the first far entry it
    // meets, so the oldest far object goes first.
    if (it != spawnedObjects.end()) spawnedObjects.erase(it);
    ObjectPoolManager::Instance()->Release(obj.GetSceneObject());
}

bool TrafficController::IsTooCloseToHero(const engine::Vector3& origin, const engine::Vector3& hero,
                                         float minRadius) {
    // Height is left out on purpose: the ray origin sits 500 above the hero, so a 3D distance
    // would be at least 500 and a minRadius of 30 would reject nothing.
    const engine::Vector2 d{origin.x - hero.x, origin.z - hero.z};
    return glm::length(d) < minRadius;
}

std::optional<engine::Vector3> TrafficController::FindPositionForSpawn(const std::string&) const {
    if (!player) return std::nullopt;
    // Points inside the inner radius and rays that hit nothing use up the same tries. With radii
    // 30 and 100 about 9% of the points fall inside; with the inner radius larger than the outer
    // one every try fails.
    for (int attempt = 0; attempt < kSpawnAttempts; ++attempt) {
        const engine::Vector2 p = RandomInsideUnitCircle() * spawnMaxRadius;
        const engine::Vector3 hero = player->Position();
        const engine::Vector3 origin = hero + engine::Vector3{p.x, kRayHeight, p.y};
        if (IsTooCloseToHero(origin, hero, spawnMinRadius)) continue;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(origin, engine::Vec3::Down, hit, kRayLength, raycastMask)) {
            return hit.point;
        }
    }
    return std::nullopt;
}

engine::Transform* TrafficController::GetStartTransformForMovingObj(
    const std::vector<engine::Ref<PathPointSpawner>>& spawners,
    const engine::Vector3& objTransformPos) {
    const PathPointSpawner* closiest = nullptr;
    float best = 0.0f;
    for (const engine::Ref<PathPointSpawner>& spawner : spawners) {
        if (!spawner) continue;
        const float d = SquaredDistance(spawner->GetTransform().Position(), objTransformPos);
        // The first valid spawner is taken whatever its distance, so the starting value of best is
        // never compared.
        if (!closiest || d < best) {
            closiest = spawner.Get();
            best = d;
        }
    }
    return closiest ? GetClosiestPoint(*closiest, objTransformPos) : nullptr;
}

engine::Transform* TrafficController::GetClosiestPoint(const PathPointSpawner& closiestSpawner,
                                                       const engine::Vector3& objTransformPos) {
    engine::Transform* closiest = nullptr;
    float best = 0.0f;
    for (const engine::Ref<engine::Transform>& point : closiestSpawner.objects) {
        // Empty entries are skipped, so a list holding nothing else gives null, as an empty list
        // does.
        if (!point) continue;
        const float d = SquaredDistance(point->Position(), objTransformPos);
        if (!closiest || d < best) {
            closiest = point.Get();
            best = d;
        }
    }
    return closiest;
}

// The steps that can fail without a copy come first, so their early returns have nothing to give
// back. Once Acquire has succeeded, a failure must release the copy itself.
void TrafficController::Spawn(const std::string& movingObjName) {
    const std::optional<engine::Vector3> ground = FindPositionForSpawn(movingObjName);
    if (!ground) return;
    engine::Transform* start = GetStartTransformForMovingObj(spawners, *ground);
    if (!start) {
        engine::Log::Error("TrafficController '{}': the nearest path network has no points",
                           GetSceneObject().Name());
        return;
    }
    const engine::Vector3 startPosition = start->Position();
    // The sphere is centred on the path point, where the object will stand, not on the ground
    // point that led there. A single hit cancels this spawn, and the next try comes after another
    // wait.
    if (!engine::Physics::OverlapSphere(startPosition, dontSpawnIfCloserThen,
                                        static_cast<std::uint32_t>(layerMaskCached))
             .empty()) {
        return;
    }

    engine::SceneObject* copy =
        ObjectPoolManager::Instance()->Acquire(movingObjName, *ground, engine::QuatIdentity());
    if (!copy) {
        engine::Log::Debug("TrafficController: pool '{}' has no copy free", movingObjName);
        return;
    }
    auto* obj = copy->GetComponent<MovingObject>();
    if (!obj) {
        engine::Log::Error("TrafficController: pool '{}' holds no MovingObject", movingObjName);
        ObjectPoolManager::Instance()->Release(*copy);
        return;
    }
    spawnedObjects.emplace_back(obj);
    Spawned.Raise(obj);

    copy->GetTransform().SetPositionAndRotation(startPosition, start->Rotation());
    // The agent is warped to the same point as the transform, so that both agree on where the
    // object stands.
    if (auto* agent = copy->GetComponent<engine::NavAgent>()) agent->Warp(startPosition);
    // The controller and target are assigned after Spawned was raised, so a listener must not
    // count on them. The target is null when the path point carries no Point.
    obj->controller = this;
    obj->target = start->GetComponent<Point>();
}

}  // namespace vantry
