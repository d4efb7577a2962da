// Compiled like an engine file: the game's headers by their path from the project root.
#include "src/game/GameState.h"
