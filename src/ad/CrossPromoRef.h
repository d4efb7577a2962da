#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace vantry {

// A button to another game's store page. The phone build does not promote: the object hides
// itself before its first frame, with the button already wired.
class CrossPromoRef final : public engine::Behaviour {
public:
    // Scene data.
    std::string playMarketBundle;  // the promoted game's application identifier
    engine::Ref<engine::Button> button;

protected:
    void Start() override;
};

}  // namespace vantry
