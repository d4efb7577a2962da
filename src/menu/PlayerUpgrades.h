#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class LocomotionController;
}

namespace vantry {

class Player;
class UpgradeData;

// Turns the upgrade levels into the hero's statistics: before its first frame and after every
// purchase until it is disabled. Sits on the hero, beside Player and the locomotion controller.
class PlayerUpgrades : public engine::Behaviour {
public:
    // Scene data: the statistics at level 0.
    float startSpeed = 3.0f;         // trot and run speed, metres per second
    float startLife = 20.0f;         // maximum health
    float startJetpackTime = 15.0f;  // seconds of flight per jetpack
    float scoreMultiplier = 1.0f;
    float startAttackStrength = 1.0f;

    // Found before the first frame.
    engine::Ref<engine::LocomotionController> animal;
    engine::Ref<UpgradeData> upgrades;
    engine::Ref<Player> player;

    // Per level: speeds +0.7 ("greenBottleUpgrName"), maximum health +2 ("lifeUpgradeName",
    // which refills the life), jetpack time +5 s ("timeUpgrName"), the current game state's
    // score multiplier +5 ("yellowBottleUpgrName"; untouched when no mission is being played),
    // attack strength +1 ("steelSnoutUpgrName").
    void CalculatePlayerStats();

protected:
    void Start() override;
    void OnDisable() override;

private:
    // The level of the upgrade `name`; 0, with a warning, when the catalogue lacks it.
    float Level(std::string_view name) const;

    bool subscribed = false;
};

}  // namespace vantry
