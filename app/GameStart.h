#pragma once

#include "CommandLine.h"

namespace engine {
class Engine;
}

namespace vantry {

// What every run of the game does before its first frame, in this order; the whole-game tests
// start the game through the same calls.

// The options that reach past the engine: the assets and data folders, the development-build
// flag, the seed of the random numbers (a fresh one without --seed) and the language.
void ApplyPlatformOptions(const LaunchOptions& options);

// Builds the first scene (the scenes registered, scenes::RegisterAll): --scene NAME, the scene
// of --mission N (made the current mission, as the menu's mission buttons do), else the menu.
// Returns 0, or the exit status of a run that cannot start: 2 for a mission outside the
// catalogue (said on stderr), 1 for a scene that cannot be built (logged).
int OpenFirstScene(engine::Engine& engine, const LaunchOptions& options);

}  // namespace vantry
