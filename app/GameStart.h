#pragma once

#include <cstdint>

#include "CommandLine.h"

namespace engine {
class Engine;
}

namespace vantry {

// What every run of the game does before its first frame, in this order; the whole-game tests
// start the game through the same calls.

// The options that reach past the engine: the assets and data folders, the development-build
// flag, the seed of the random numbers and the language. Returns the seed: --seed S, or a fresh
// one, so that only a run with a seed repeats exactly.
std::uint32_t ApplyPlatformOptions(const LaunchOptions& options);

// Applies the stored settings (sound on or off, graphics quality, the controls, the text
// size), so every mode starts as the player left them, not only a start at the menu. Before
// the first scene.
void ApplyStoredSettings();

// Applies the stored settings, then builds the first scene (the scenes registered,
// scenes::RegisterAll): --scene NAME, the scene of --mission N (made the current mission, as the
// menu's mission buttons do), else the menu.
// Returns 0, or the exit status of a run that cannot start: 2 for a mission outside the
// catalogue (said on stderr), 1 for a scene that cannot be built (logged).
int OpenFirstScene(engine::Engine& engine, const LaunchOptions& options);

}  // namespace vantry
