#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <vector>

#include "CommandLine.h"
#include "bot/MissionResult.h"

namespace engine {
class Engine;
}

namespace vantry::bot {

struct AutoplaySettings {
    std::uint32_t seed = 1;
    // Game-clock seconds the bot may take over one mission before it reports a timeout.
    float budgetSeconds = kDefaultBudgetSeconds;
    // The most frames of one mission, so that a game paused for good still ends; unset: the
    // budget's frames and a minute more (windows and adverts stop the game clock).
    std::optional<int> frameCap;
    // Real seconds of each frame (fixed, so a run repeats exactly).
    float frameTime = 1.0f / 60.0f;
};

// The seed of mission `index` in a run seeded `seed`: each mission plays the same whether it
// runs alone or in a run of every mission.
std::uint32_t MissionSeed(std::uint32_t seed, int index);

// Plays mission `index` (a catalogue index; see SelectMission) with a MissionBot: seeds the
// random numbers, selects the mission and loads its scene, then steps frames of
// `settings.frameTime` until the game state reports a win or a loss, or the budget or the frame
// cap runs out (a timeout). The engine needs the headless services and the registered scenes.
// A scene that has no game state once loaded is a timeout at frame 0 (logged).
MissionResult PlayMission(engine::Engine& engine, int index, const AutoplaySettings& settings);

struct AutoplayOptions {
    bool allMissions = false;
    int mission = 0;  // when not allMissions
    AutoplaySettings settings;
};

AutoplayOptions AutoplayOptionsFrom(const LaunchOptions& options);

// Plays the mission, or every mission of the catalogue in order, and writes one JSON object a
// line to `out` as each ends (see ToJson). Returns the exit status: 0 when every mission was
// won, 1 when one was lost or timed out (or the catalogue cannot be read), 2 when the mission
// is not in the catalogue (said on stderr).
int RunAutoplay(engine::Engine& engine, const AutoplayOptions& options, std::ostream& out);

}  // namespace vantry::bot

namespace vantry {
using bot::AutoplayOptionsFrom;
using bot::RunAutoplay;
}  // namespace vantry
