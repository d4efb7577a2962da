/*
 * Starts flight when the mission begins and counts nothing; the rings report the win.
 */
#include "game/levels/LevelFly.h"

#include "engine/platform/Localization.h"
#include "game/GameState.h"

namespace vantry {

void LevelFly::Listen(GameState& state) {
    state.ActivateJetpack();
}

std::string LevelFly::GetLevelInfo() {
    return engine::Localization::Get("flyAllCircles");
}

}  // namespace vantry
