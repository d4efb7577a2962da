#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Transform;
}

namespace vantry {

class Player;
class PopupController;

// The pick-up spawner: keeps coins and jetpacks lying around the hero. Every `spawnTime`
// seconds (scaled) it spawns one pick-up from the object pool at a random ground point in a ring
// around the hero while fewer than `maxCount` lie about, and takes back the earliest one that
// lies farther than `spawnDestroyRadius` from the hero.
class ItemController : public engine::Behaviour {
public:
    // Scene data.
    std::vector<std::string> bots;  // pool names of the pick-ups, drawn uniformly
    int maxCount = 0;               // pick-ups lying about at most
    float spawnTime = 1.0f;         // seconds between spawns, and between take-backs
    float spawnMinRadius = 0.0f;    // inner radius of the spawn ring, horizontal
    float spawnMaxRadius = 0.0f;    // outer radius of the spawn ring
    float spawnDestroyRadius = 0.0f;
    std::uint32_t mask = engine::LayerMask::Bit(engine::LayerMask::kDefaultLayer);  // ground

    // Raised for every spawned pick-up, after it joined the list.
    engine::Event<engine::SceneObject&> ObjectSpawned;

    // The hero; found before the first frame when scene data leaves it empty.
    engine::Ref<Player> player;
    // Scene data: the floating texts the coins show.
    engine::Ref<PopupController> popup;

    // Takes `objToDelete` out of the list and back to its pool; an object not in the list is
    // left alone, so nothing is released twice.
    void ReturnInPull(engine::SceneObject& objToDelete);

    // The pick-ups lying about, in spawn order.
    const std::vector<engine::Ref<engine::SceneObject>>& SpawnedObjects() const {
        return spawnedObjects;
    }

protected:
    void Start() override;

private:
    engine::Routine SpawnOneByOne();
    engine::Routine ReturnInPullIfFarFromPlayer();
    void Spawn(const std::string& key);
    std::optional<engine::Vector3> FindPositionForSpawn() const;

    engine::Ref<engine::Transform> playerTr;
    std::vector<engine::Ref<engine::SceneObject>> spawnedObjects;
    float heightOfSpawnRaycast = 0.0f;  // the hero's height at start + 1000
    float spawnDestroyRadiusSquare = 0.0f;
};

}  // namespace vantry
