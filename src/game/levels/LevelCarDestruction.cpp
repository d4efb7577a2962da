/*
 * Counts CarDestroyed events from the moment Listen resets the tally and calls LevelFinished on
 * each one at or past the goal, so a goal of 0 is won by the first destroyed car, not at the
 * start.
 */
#include "game/levels/LevelCarDestruction.h"

#include <fmt/format.h>

#include "engine/platform/Localization.h"
#include "game/GameState.h"

namespace vantry {

void LevelCarDestruction::Listen(GameState& s) {
    destroyedCars = 0;
    state = &s;
    s.CarDestroyed.Subscribe(this, &LevelCarDestruction::OnCarDestroyed);
}

void LevelCarDestruction::Unlisten() {
    if (state) state->CarDestroyed.Unsubscribe(this, &LevelCarDestruction::OnCarDestroyed);
}

std::string LevelCarDestruction::GetLevelInfo() {
    return fmt::format("{}: {}/{}", engine::Localization::Get("cars"), destroyedCars,
                       needDestroyedCars);
}

void LevelCarDestruction::OnCarDestroyed() {
    destroyedCars += 1;
    if (destroyedCars >= needDestroyedCars) state->LevelFinished();
}

}  // namespace vantry
