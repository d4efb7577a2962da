#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class LocomotionController;
}  // namespace engine

namespace vantry {

class Player;

// The trigger on the hero's attacking body part: during an attack, the first solid collider it
// touches (not the hero's own) takes one hit of the hero's attack strength, if it takes hits.
class MakeDamage : public engine::Behaviour {
public:
    static constexpr const char* PIG_ATTACK = "pigAttack";

    engine::Ref<Player> player;
    engine::Ref<engine::LocomotionController> myAnimal;

    // The component's own collider, looked up once.
    engine::Collider* Collider();

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::Collider> _collider;
    bool lookedUp = false;
};

}  // namespace vantry
