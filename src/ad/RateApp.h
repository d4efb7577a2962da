#pragma once

#include "engine/core/Component.h"

namespace vantry {

// The "rate us" button: opens this game's page in the store, whatever the build.
class RateApp final : public engine::Behaviour {
protected:
    void Start() override;
};

}  // namespace vantry
