/*
 * Computes the hero's statistics from the upgrade levels and writes them to the locomotion
 * controller, the player and the game state. Start finds these objects, subscribes to the Upgraded
 * event and runs the first calculation; later purchases run it again until OnDisable unsubscribes.
 */
#include "menu/PlayerUpgrades.h"

#include "data/GameData.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/platform/Log.h"
#include "game/GameState.h"
#include "menu/UpgradeController.h"
#include "menu/UpgradeData.h"
#include "world/Player.h"

namespace vantry {

namespace {
constexpr float kSpeedPerLevel = 0.7f;
constexpr float kLifePerLevel = 2.0f;
constexpr float kJetpackSecondsPerLevel = 5.0f;
constexpr float kMultiplierPerLevel = 5.0f;
}  // namespace

void PlayerUpgrades::Start() {
    player = GetComponent<Player>();
    animal = GetComponent<engine::LocomotionController>();
    upgrades = GameData::Instance()->upgradeData;
    UpgradeController::Upgraded.Subscribe(this, &PlayerUpgrades::CalculatePlayerStats);
    subscribed = true;
    CalculatePlayerStats();
}

void PlayerUpgrades::OnDisable() {
    // Nothing to undo when disabled before Start, or a second time.
    if (!subscribed) return;
    UpgradeController::Upgraded.Unsubscribe(this, &PlayerUpgrades::CalculatePlayerStats);
    subscribed = false;
}

void PlayerUpgrades::CalculatePlayerStats() {
    // Each value is built from its level 0 base, not from the current one, so repeated runs do not
    // add up. At speed level 3: 3.0 + 3 * 0.7 = 5.1.
    const float speed = startSpeed + Level("greenBottleUpgrName") * kSpeedPerLevel;
    animal->trotSpeed = speed;
    animal->runSpeed = speed;
    player->SetMaxHealth(startLife + Level("lifeUpgradeName") * kLifePerLevel);
    player->SetTimeJetpackEnabled(startJetpackTime +
                                  Level("timeUpgrName") * kJetpackSecondsPerLevel);
    if (GameState::instance) {
        GameState::instance->scoresMultilplier =
            scoreMultiplier + Level("yellowBottleUpgrName") * kMultiplierPerLevel;
    }
    // One point of strength per level, hence no factor.
    animal->attackStrength = startAttackStrength + Level("steelSnoutUpgrName");
}

float PlayerUpgrades::Level(std::string_view name) const {
    // A missing name counts as level 0, which leaves the statistic at its base value.
    if (const UpgradeData::UpgradeInfo* info = upgrades->GetUpgradeByName(name)) {
        return static_cast<float>(info->CurrentUpgradeLevel());
    }
    engine::Log::Warning("PlayerUpgrades: the upgrade catalogue has no '{}'; taken as level 0",
                         name);
    return 0.0f;
}

}  // namespace vantry
