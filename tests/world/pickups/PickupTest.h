#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "support/MissionFixture.h"
#include "world/ItemController.h"
#include "world/Player.h"

namespace vantry::test {

// A running mission (description closed) whose item spawner is quiet until a test asks it for
// one pick-up: it then spawns it 2–3 m from the hero within one interval.
class PickupTest : public MissionTest {
protected:
    static constexpr float kSpawnSeconds = 0.5f;
    static constexpr int kSpawnFrames = 40;  // more than one interval at 60 frames a second

    static std::string ManyCoinsMission() {
        return OneMission("LevelCollectCoins", R"("needCoins": 1000)");
    }

    // `destroyRadius` is read once, before the spawner's first frame.
    void BuildRunning(const std::string& catalogue = ManyCoinsMission(),
                      float destroyRadius = 50.0f) {
        Build(catalogue);
        ItemController& items = *rig.items;
        items.maxCount = 0;
        items.spawnTime = kSpawnSeconds;
        items.spawnMinRadius = 2.0f;
        items.spawnMaxRadius = 3.0f;
        items.spawnDestroyRadius = destroyRadius;
        StepFrames(1);
        CloseMessage();
    }

    ItemController& Items() { return *rig.items; }
    Player& Hero() { return *rig.player; }
    engine::RigidBody& HeroBody() { return *Hero().GetComponent<engine::RigidBody>(); }

    // Lets the spawner hand out one pick-up from pool `pool` and quiets it again.
    engine::SceneObject& SpawnOne(const std::string& pool) {
        ItemController& items = Items();
        const std::size_t before = items.SpawnedObjects().size();
        items.bots = {pool};
        items.maxCount = static_cast<int>(before) + 1;
        const bool spawned =
            StepUntil([&] { return items.SpawnedObjects().size() > before; }, kSpawnFrames);
        items.maxCount = 0;
        if (!spawned) throw std::runtime_error("the spawner handed out no '" + pool + "'");
        return *items.SpawnedObjects().back();
    }

    // Puts the hero where the pick-up lies and steps until it is consumed (released to the
    // pool, so inactive), or for a few physics steps when it is not expected to go back.
    void Touch(engine::SceneObject& item, bool expectReleased = true) {
        Hero().GetTransform().SetPosition(item.GetTransform().Position());
        HeroBody().SetVelocity(engine::Vec3::Zero);
        if (!expectReleased) {
            StepFrames(10);
            return;
        }
        const bool consumed = StepUntil([&] { return !item.ActiveSelf(); }, 30);
        if (!consumed) throw std::runtime_error("the hero walked into a pick-up and kept it");
    }
};

}  // namespace vantry::test
