/*
 * Starts flight and then the count-down of `time` seconds; it subscribes to nothing, as the rings
 * report the win.
 */
#include "game/levels/LevelFlyTime.h"

#include "engine/platform/Localization.h"
#include "game/GameState.h"

namespace vantry {

void LevelFlyTime::Listen(GameState& state) {
    state.ActivateJetpack();
    state.StartTimer(time);
}

std::string LevelFlyTime::GetLevelInfo() {
    return engine::Localization::Get("flyAllCircles");
}

}  // namespace vantry
