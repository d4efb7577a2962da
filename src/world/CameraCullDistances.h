#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace vantry {

// Gives the game camera a culling distance per layer: before its first frame it hands
// `distances` to the camera on the same object (entry n for layer n, world units; 0 or a
// missing entry means the camera's far plane). Small props can then vanish long before
// buildings do.
class CameraCullDistances : public engine::Behaviour {
public:
    // Scene data.
    std::vector<float> distances;

protected:
    void Start() override;
};

}  // namespace vantry
