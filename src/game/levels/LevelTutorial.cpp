#include "game/levels/LevelTutorial.h"

#include "game/GameState.h"

void LevelTutorial::Listen(GameState& state) {
    state.StartTutorial();
}
