#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace vantry {

class Level;

}  // namespace vantry

namespace vantry::bot {

enum class MissionOutcome { Won, Lost, Timeout };

// "won", "lost", "timeout".
const char* OutcomeName(MissionOutcome outcome);
// The kind of `level` as the catalogue names it ("LevelKill", ...).
std::string MissionKindName(const Level& level);

// How one bot-played mission went.
struct MissionResult {
    int mission = 0;  // catalogue index
    std::string name;
    std::string kind;
    MissionOutcome outcome = MissionOutcome::Timeout;
    float seconds = 0.0f;  // game clock from the scene's load to the outcome
    int score = 0;         // the play's total score
    int coins = 0;         // coins picked up
    int cars = 0;          // cars wrecked
    int kills = 0;         // pedestrians knocked out
    float health = 0.0f;   // the hero's life left at the end
    std::uint64_t frames = 0;
};

// One object: {"mission", "name", "kind", "result", "seconds", "score", "coins", "cars",
// "kills", "health", "frames"}; seconds and health rounded to hundredths.
nlohmann::json ToJson(const MissionResult& result);

}  // namespace vantry::bot
