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

struct AutoplayOptions {
    // The missions to play, in this order (catalogue indexes); empty: every mission of the
    // catalogue (`--mission all`).
    std::vector<int> missions;
    AutoplaySettings settings;
};

AutoplayOptions AutoplayOptionsFrom(const LaunchOptions& options);

// The bot plays as a player does, on the game the engine runs (its services and registered
// scenes): the menu is loaded, and a MissionBot answers the consent dialog, presses the
// missions screen's button of the first mission, plays it, and on its win screen presses Next
// when the run's next mission follows it in the catalogue, else Menu and that mission's button;
// Menu after the last one or a loss. So the run walks the scene changes, saves and adverts
// a player meets. One JSON object a line is written to `out` as each mission ends (see ToJson):
// its frames are those from the mission's first frame to its end, its seconds the game clock
// of its scene.
//
// Returns the exit status: 0 when every mission was won; 1 when one was lost, timed out, or
// could not be reached from the menu (a mission not opened yet in this save is said on stderr;
// a new game with --dev has them all open), which ends the run; 2 when the mission is not in the
// catalogue (said on stderr, nothing played).
int RunAutoplay(engine::Engine& engine, const AutoplayOptions& options, std::ostream& out);

// RunAutoplay of mission `index` alone, without the JSON line: the mission's result. A mission
// the bot cannot reach is a timeout at frame 0 (logged).
MissionResult PlayMission(engine::Engine& engine, int index, const AutoplaySettings& settings);

}  // namespace vantry::bot

namespace vantry {
using bot::AutoplayOptionsFrom;
using bot::RunAutoplay;
}  // namespace vantry
