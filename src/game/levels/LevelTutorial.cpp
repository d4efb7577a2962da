/*
 * Hands the mission to the game state's tutorial when listening starts.
 */
#include "game/levels/LevelTutorial.h"

#include "game/GameState.h"

namespace vantry {

void LevelTutorial::Listen(GameState& state) {
    state.StartTutorial();
}

}  // namespace vantry
