#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace vantry {

class ItemController;

// A pick-up lying in the city. The first touch by a collider whose tag contains "Player" since
// the item was last enabled consumes it: Interract() does its effect and the item goes straight
// back to the pool through its spawner. Needs a trigger collider on its object.
class InterractibleItem : public engine::Behaviour {
public:
    static constexpr const char* TAG = "Player";

    // The spawner; set at every spawn.
    engine::Ref<ItemController> itemController;

    bool Used() const { return used; }

    // The item's effect; called once per consumption.
    virtual void Interract() = 0;

protected:
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // Two colliders of the hero touching in the same step must not consume it twice.
    bool used = false;
};

}  // namespace vantry
