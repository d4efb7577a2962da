#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace vantry {

// Puts the hero at the start point of the mission being played when a mission scene is
// created, so several missions can share one scene.
class StartLevelPositions : public engine::Behaviour {
public:
    // Scene data: the hero, and one start point per catalogue index of this scene's missions.
    engine::Ref<engine::Transform> playerTransform;
    std::vector<engine::Ref<engine::Transform>> startPosition;

protected:
    void Awake() override;
};

}  // namespace vantry
