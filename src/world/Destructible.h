#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class RigidBody;
}

namespace vantry {

// A breakable prop. Its first hit scores 5 and may show a break effect from the pool; every hit
// throws it with a sound. 5 s (scaled) after a hit that starts a reset it loses its body and
// stays where it came to rest; a later hit gives it a new body of mass 50.
class Destructible : public engine::Behaviour {
public:
    static inline const std::array<std::string, 4> Sounds = {"hit1", "hit2", "hit3", "hit4"};

    // Scene data: pool name of the break effect; empty for none.
    std::string fxName;
    // May be set in scene data; otherwise looked up, or added, at the first hit.
    engine::Ref<engine::RigidBody> rb;

    // Broken once; never cleared during the scene.
    bool Destroyed() const { return destroyed; }

    // Struck from `destroyerPosition` (world) with an impulse of magnitude `force` (N·s).
    void Interract(const engine::Vector3& destroyerPosition, float force);

private:
    engine::Routine ResetObject(float time, engine::Ref<engine::SceneObject> fx);

    bool destroyed = false;
};

}  // namespace vantry
