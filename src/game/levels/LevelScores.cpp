/*
 * Tracks a total instead of counting events: each LevelScoresChanged value replaces currentScores,
 * so with a goal of 100 the values 60 and 120 leave 120, and the second calls LevelFinished.
 */
#include "game/levels/LevelScores.h"

#include <fmt/format.h>

#include "engine/platform/Localization.h"
#include "game/GameState.h"

namespace vantry {

void LevelScores::Listen(GameState& s) {
    currentScores = 0;
    state = &s;
    s.LevelScoresChanged.Subscribe(this, &LevelScores::OnScoresChanged);
}

void LevelScores::Unlisten() {
    if (state) state->LevelScoresChanged.Unsubscribe(this, &LevelScores::OnScoresChanged);
}

std::string LevelScores::GetLevelInfo() {
    return fmt::format("{}: {}/{}", engine::Localization::Get("scores"), currentScores, needScores);
}

void LevelScores::OnScoresChanged(int newScores) {
    currentScores = newScores;
    if (newScores >= needScores) state->LevelFinished();
}

}  // namespace vantry
