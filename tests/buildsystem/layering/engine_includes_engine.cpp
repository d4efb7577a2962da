// Compiled like an engine file: the engine's own headers are in reach.
#include "engine/core/Scene.h"
