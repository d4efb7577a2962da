#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace vantry {

// The hero's prop smasher, on an object with a trigger collider. Whatever tagged
// "Destructible" (as part of its tag) it touches is thrown up and away with a hit sound, no
// attack needed. A prop with its own Destructible is broken by it; any other tagged object is
// handled here: 3 points on every touch, a body of mass 50 if it has none, and its body taken
// away 3 s (scaled) later so it comes to rest.
class Destroyer : public engine::Behaviour {
public:
    static constexpr const char* interractionTag = "Destructible";
    static inline const std::array<std::string, 4> Sounds = {"hit1", "hit2", "hit3", "hit4"};

    // Scene data: magnitude of the impulse (N·s) given to a touched prop.
    float explosionForce = 0.0f;

    // The generic treatment of a tagged object without a Destructible.
    void DefaultInterraction(engine::Collider& other);

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine DestroyRigidbody(engine::Ref<engine::RigidBody> body);
};

}  // namespace vantry
