#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace vantry {

class Player;

// Shows the hero's health as the fill of an image: health over maximum health, kept up on
// every change of the hero's health. It reports nothing: a look-around has no losing.
class HealthBar : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::Image> fill;
    engine::Ref<Player> player;

    void Refresh();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool subscribed_ = false;
};

}  // namespace vantry
