#pragma once

#include "engine/core/Component.h"

namespace vantry {

// Asks the consent question again when a menu opens while the advertising network already runs
// with no stored answer: after the player cleared every saved thing, the game starts over as on
// a first launch. (On a first launch the ad facade's own start asks; the menu adds this only
// when the facade was running before it.)
class AskConsentAgain final : public engine::Behaviour {
protected:
    void Start() override;
};

}  // namespace vantry
