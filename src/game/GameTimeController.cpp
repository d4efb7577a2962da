/*
 * Stops and restarts the game through the engine's global time scale; pauses are not counted, so
 * one Resume ends them all.
 */
#include "game/GameTimeController.h"

#include "engine/core/Time.h"

namespace vantry {

void GameTimeController::Pause() {
    engine::Time::SetTimeScale(0.0f);
}

void GameTimeController::Resume() {
    engine::Time::SetTimeScale(1.0f);
}

GameTime GameTimeController::GetLevelTime() const {
    return GameTime(engine::Time::TimeSinceSceneLoad());
}

}  // namespace vantry
