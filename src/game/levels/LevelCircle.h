#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Collider;
}

namespace vantry {

// One ring of a flying mission, on an object with a trigger collider. When a collider whose tag
// contains "Player" flies through it, the last ring wins the mission, the next ring (if any) is
// shown, and this one hides itself so it counts once. Chains are scene data: the first ring
// active, the others inactive, each pointing to the next.
class LevelCircle : public engine::Behaviour {
public:
    static constexpr const char* TAG = "Player";

    // Scene data.
    bool lastCircle = false;
    engine::Ref<engine::SceneObject> nextCircle;  // may be empty

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace vantry
