/*
 * Couples a score goal with a count-down: Listen subscribes and then starts the timer, the handler
 * stores each new total and calls LevelFinished at the goal, and Unlisten drops the score
 * subscription without touching the timer.
 */
#include "game/levels/LevelScoresTime.h"

#include <fmt/format.h>

#include "engine/platform/Localization.h"
#include "game/GameState.h"

namespace vantry {

void LevelScoresTime::Listen(GameState& s) {
    currentScores = 0;
    state = &s;
    s.LevelScoresChanged.Subscribe(this, &LevelScoresTime::OnScoresChanged);
    s.StartTimer(time);
}

void LevelScoresTime::Unlisten() {
    if (state) state->LevelScoresChanged.Unsubscribe(this, &LevelScoresTime::OnScoresChanged);
}

std::string LevelScoresTime::GetLevelInfo() {
    return fmt::format("{}: {}/{}", engine::Localization::Get("scores"), currentScores, needScores);
}

void LevelScoresTime::OnScoresChanged(int newScores) {
    currentScores = newScores;
    if (newScores >= needScores) state->LevelFinished();
}

}  // namespace vantry
