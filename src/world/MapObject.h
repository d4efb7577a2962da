#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace vantry {

// A marker on the city map: once a second of real time (so also while the map pauses the game)
// it jumps to 50 units above its target, turned like the target about the vertical only.
class MapObject : public engine::Behaviour {
public:
    static constexpr float kHeight = 50.0f;  // world units above the target

    // Scene data.
    engine::Ref<engine::Transform> target;

protected:
    void Start() override;

private:
    engine::Routine FollowCr();
};

}  // namespace vantry
