#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace vantry {

// A button that opens a fixed web address.
class OpenURL final : public engine::Behaviour {
public:
    // Scene data.
    std::string url;
    engine::Ref<engine::Button> button;

protected:
    void Start() override;
};

}  // namespace vantry
