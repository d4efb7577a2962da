#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine::physics_detail {

// The physics internals' door to the components' runtime state.
struct Access {
    static std::uint32_t ContactId(const Collider& c) { return c.contactId_; }
};

}  // namespace engine::physics_detail
