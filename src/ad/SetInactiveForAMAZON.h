#pragma once

#include "engine/core/Component.h"

namespace vantry {

// Marks an object the Amazon store build has no use for (another store's link, say): in that
// build it hides itself before its first frame; in every other build it does nothing.
class SetInactiveForAMAZON final : public engine::Behaviour {
protected:
    void Start() override;
};

}  // namespace vantry
