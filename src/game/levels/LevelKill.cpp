/*
 * Counts BotKill events: Listen zeroes the tally before subscribing, so kills from an earlier play
 * of this asset do not carry over, and reaching needKills calls LevelFinished from inside the
 * event handler.
 */
#include "game/levels/LevelKill.h"

#include <fmt/format.h>

#include "engine/platform/Localization.h"
#include "game/GameState.h"

namespace vantry {

void LevelKill::Listen(GameState& s) {
    kills = 0;
    state = &s;
    s.BotKill.Subscribe(this, &LevelKill::OnBotKilled);
}

void LevelKill::Unlisten() {
    if (state) state->BotKill.Unsubscribe(this, &LevelKill::OnBotKilled);
}

std::string LevelKill::GetLevelInfo() {
    return fmt::format("{}: {}/{}", engine::Localization::Get("killed"), kills, needKills);
}

void LevelKill::OnBotKilled() {
    kills += 1;
    if (kills >= needKills) state->LevelFinished();
}

}  // namespace vantry
