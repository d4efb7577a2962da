/*
 * Turns CoinPicked events into progress: Listen zeroes the count and keeps the state that Unlisten
 * and the handler use later, and with a goal of 3 the third coin calls LevelFinished.
 */
#include "game/levels/LevelCollectCoins.h"

#include <fmt/format.h>

#include "engine/platform/Localization.h"
#include "game/GameState.h"

namespace vantry {

void LevelCollectCoins::Listen(GameState& s) {
    currentCoins = 0;
    state = &s;
    s.CoinPicked.Subscribe(this, &LevelCollectCoins::OnCoinPicked);
}

void LevelCollectCoins::Unlisten() {
    if (state) state->CoinPicked.Unsubscribe(this, &LevelCollectCoins::OnCoinPicked);
}

std::string LevelCollectCoins::GetLevelInfo() {
    return fmt::format("{}: {}/{}", engine::Localization::Get("coins"), currentCoins, needCoins);
}

void LevelCollectCoins::OnCoinPicked() {
    currentCoins += 1;
    if (currentCoins >= needCoins) state->LevelFinished();
}

}  // namespace vantry
