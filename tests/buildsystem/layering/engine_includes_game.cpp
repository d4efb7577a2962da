// Compiled like an engine file: the game's headers must be out of reach.
#include "game/GameState.h"
