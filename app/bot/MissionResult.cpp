/*
 * Turns a played mission's figures into text and JSON. ToJson copies the fields of a filled
 * MissionResult, taking the result word from OutcomeName, while MissionKindName reads a level's
 * dynamic type and not any name it stores. The functions keep no state, so they can be called in
 * any order.
 */
#include "bot/MissionResult.h"

#include <cmath>

#include "game/levels/LevelCarDestruction.h"
#include "game/levels/LevelCollectCoins.h"
#include "game/levels/LevelFly.h"
#include "game/levels/LevelFlyTime.h"
#include "game/levels/LevelKill.h"
#include "game/levels/LevelScores.h"
#include "game/levels/LevelScoresTime.h"
#include "game/levels/LevelTutorial.h"

namespace vantry::bot {

const char* OutcomeName(MissionOutcome outcome) {
    switch (outcome) {
        case MissionOutcome::Won:
            return "won";
        case MissionOutcome::Lost:
            return "lost";
        case MissionOutcome::Timeout:
            break;
    }
    // Timeout leaves the switch to end here, and so would a value outside the enum.
    return "timeout";
}

std::string MissionKindName(const Level& level) {
    // The most derived first: a timed kind may derive from its untimed one.
    if (dynamic_cast<const LevelScoresTime*>(&level)) return "LevelScoresTime";
    if (dynamic_cast<const LevelScores*>(&level)) return "LevelScores";
    if (dynamic_cast<const LevelFlyTime*>(&level)) return "LevelFlyTime";
    if (dynamic_cast<const LevelFly*>(&level)) return "LevelFly";
    if (dynamic_cast<const LevelCarDestruction*>(&level)) return "LevelCarDestruction";
    if (dynamic_cast<const LevelCollectCoins*>(&level)) return "LevelCollectCoins";
    if (dynamic_cast<const LevelKill*>(&level)) return "LevelKill";
    if (dynamic_cast<const LevelTutorial*>(&level)) return "LevelTutorial";
    // An unlisted kind ends here only if it derives from none of the listed ones; otherwise it
    // takes its base's name.
    return "unknown";
}

nlohmann::json ToJson(const MissionResult& r) {
    // Widening to double before rounding keeps the number short: 12.3456 becomes 1234.56, then
    // 1235, then 12.35, where a float 12.35 would widen to 12.3500003.
    return {{"mission", r.mission},
            {"name", r.name},
            {"kind", r.kind},
            {"result", OutcomeName(r.outcome)},
            {"seconds", std::round(static_cast<double>(r.seconds) * 100.0) / 100.0},
            {"score", r.score},
            {"coins", r.coins},
            {"cars", r.cars},
            {"kills", r.kills},
            {"health", std::round(static_cast<double>(r.health) * 100.0) / 100.0},
            {"frames", r.frames}};
}

}  // namespace vantry::bot
