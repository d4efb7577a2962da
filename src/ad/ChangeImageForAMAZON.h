#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
}

namespace vantry {

// A picture that differs in the Amazon store build (a store badge, say): there the image on
// this object shows `amazonVersionSprite`; in every other build nothing changes.
class ChangeImageForAMAZON final : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::Sprite> amazonVersionSprite;

protected:
    void Start() override;
};

}  // namespace vantry
