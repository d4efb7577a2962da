/*
 * Keeps a limited number of pick-ups lying around the hero. Start() finds the hero and launches
 * two endless routines on the same interval: one adds an item, the other returns one that is too
 * far away. Both work on spawnedObjects, which holds the items now out and is what the limit is
 * counted from. Consumed items leave through the same ReturnInPull() as distant ones.
 */
#include "world/ItemController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "utils/pool/ObjectPoolManager.h"
#include "world/InterractibleItem.h"
#include "world/Player.h"

namespace vantry {

namespace {
constexpr int kSpawnAttempts = 50;
constexpr float kRayHeightAboveHero = 1000.0f;
constexpr float kRayLength = 1500.0f;

// Uniform over the unit disc, by rejection from the square around it.
engine::Vector2 InsideUnitCircle() {
    // A corner draw such as (0.9, 0.9) has a squared length of 1.62 and is drawn again. Choosing a
    // plain random angle and radius instead would crowd points near the centre.
    for (;;) {
        const engine::Vector2 p{engine::Random::Range(-1.0f, 1.0f),
                                engine::Random::Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

float SquaredDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = a - b;
    return glm::dot(d, d);
}
}  // namespace

void ItemController::Start() {
    spawnedObjects.clear();
    Player* hero = engine::FindObjectOfType<Player>();
    if (!hero) {
        engine::Log::Error("ItemController '{}' found no Player in the scene; spawns nothing",
                           GetSceneObject().Name());
        return;
    }
    playerTr = &hero->GetTransform();
    if (!player) player = playerTr->GetComponent<Player>();
    heightOfSpawnRaycast = playerTr->Position().y + kRayHeightAboveHero;
    spawnDestroyRadiusSquare = spawnDestroyRadius * spawnDestroyRadius;
    StartRoutine(SpawnOneByOne());
    StartRoutine(ReturnInPullIfFarFromPlayer());
}

void ItemController::ReturnInPull(engine::SceneObject& objToDelete) {
    auto it = std::find(spawnedObjects.begin(), spawnedObjects.end(), &objToDelete);
    // Only objects still listed are released, so a second return of the same item does nothing.
    if (it == spawnedObjects.end()) return;
    spawnedObjects.erase(it);
    ObjectPoolManager::Instance()->Release(objToDelete);
}

engine::Routine ItemController::SpawnOneByOne() {
    // Read once: a later change of spawnTime doesn't alter the running loop.
    const float wait = spawnTime;
    for (;;) {
        co_await engine::WaitSeconds{wait};
        // The draw happens on every tick, also when the limit is reached.
        const int index = engine::Random::Range(0, static_cast<int>(bots.size()));
        if (bots.empty()) continue;
        if (static_cast<int>(spawnedObjects.size()) < maxCount) Spawn(bots[index]);
    }
}

engine::Routine ItemController::ReturnInPullIfFarFromPlayer() {
    const float wait = spawnTime;
    for (;;) {
        co_await engine::WaitSeconds{wait};
        if (!playerTr) continue;
        const engine::Vector3 hero = playerTr->Position();
        for (const engine::Ref<engine::SceneObject>& item : spawnedObjects) {
            if (!item) continue;
            if (SquaredDistance(item->GetTransform().Position(), hero) > spawnDestroyRadiusSquare) {
                engine::Ref<engine::SceneObject> far = item;
                ReturnInPull(*far);
                // ReturnInPull() erased an element of the list being walked, so the loop can't go
                // on. At most one distant item therefore goes back per tick.
                break;
            }
        }
    }
}

std::optional<engine::Vector3> ItemController::FindPositionForSpawn() const {
    for (int attempt = 0; attempt < kSpawnAttempts; ++attempt) {
        const engine::Vector2 p = InsideUnitCircle() * spawnMaxRadius;
        const engine::Vector3 hero = playerTr->Position();
        const engine::Vector3 origin = hero + engine::Vector3{p.x, heightOfSpawnRaycast, p.y};
        const float dx = origin.x - hero.x;
        const float dz = origin.z - hero.z;
        // Too close to the hero; the try still counts towards the 50. With a minimum radius of 10,
        // an offset of (6, 5) gives 61, below 100, and is rejected.
        if (dx * dx + dz * dz < spawnMinRadius * spawnMinRadius) continue;
        // Triggers (rings, other pick-ups) are no ground to lie on.
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(origin, engine::Vec3::Down, hit, kRayLength, mask,
                                     engine::QueryTriggerInteraction::Ignore)) {
            return hit.point;
        }
    }
    return std::nullopt;
}

void ItemController::Spawn(const std::string& key) {
    const std::optional<engine::Vector3> position = FindPositionForSpawn();
    // Given up before anything is taken from the pool, so there is nothing to hand back.
    if (!position) return;
    engine::SceneObject* copy =
        ObjectPoolManager::Instance()->Acquire(key, *position, engine::QuatIdentity());
    // The pools are sized for maxCount; an exhausted one skips this tick.
    if (!copy) {
        engine::Log::Debug("pool '{}' had no pick-up free", key);
        return;
    }
    // The item returns itself through this reference when touched, so it is set on every spawn.
    if (auto* item = copy->GetComponent<InterractibleItem>()) item->itemController = this;
    // An object handed out again while still listed must not be entered twice, or it would count
    // double against maxCount.
    if (std::find(spawnedObjects.begin(), spawnedObjects.end(), copy) == spawnedObjects.end()) {
        spawnedObjects.emplace_back(copy);
    }
    ObjectSpawned.Raise(*copy);
}

}  // namespace vantry
