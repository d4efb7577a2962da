#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace vantry {

// Groups the points of one path network. The spawner's own position stands for the network
// when the traffic controller picks the nearest one, so scene data puts it in the network's
// middle. Every listed transform carries a Point.
class PathPointSpawner : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> objects;
    // Authoring settings, not read at run time.
    engine::ObjectTemplate prefabToSpawn;
    std::uint32_t layerMask = 0;
};

}  // namespace vantry
