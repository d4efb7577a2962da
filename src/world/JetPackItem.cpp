/*
 * Collecting this pick-up calls the hero's EnableJetpack, reached through itemController, and then
 * adds its points to the score.
 */
#include "world/JetPackItem.h"

#include "game/GameState.h"
#include "world/ItemController.h"
#include "world/Player.h"

namespace vantry {

namespace {
constexpr int kJetpackScores = 15;
}

void JetPackItem::Interract() {
    itemController->player->EnableJetpack();
    GameState::instance->AddScores(kJetpackScores);
}

}  // namespace vantry
