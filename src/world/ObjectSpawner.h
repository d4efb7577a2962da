#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace vantry {

// An authoring group of placed objects, with no run-time behaviour.
class ObjectSpawner : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> objects;
    engine::ObjectTemplate prefabToSpawn;
    std::uint32_t layerMask = 0;
};

}  // namespace vantry
