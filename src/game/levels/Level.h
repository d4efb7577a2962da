#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace vantry {

class GameState;

// A mission: a data asset of one of the mission kinds. Its editor values come from the mission
// catalogue; its runtime fields (progress, goal counters, the current game state) outlive scenes
// and are reset by Listen when a play starts.
class Level : public engine::Asset {
public:
    std::string sceneName;
    std::vector<std::string> description;  // localization keys of the start pages; at least one
    bool opened = false;
    bool completed = false;
    int reward = 0;
    int xpReward = 0;
    int bestScores = 0;
    int lastLevelScores = 0;

    // False only for the tutorial; nothing reads it.
    virtual bool RefreshGameInfo() const = 0;
    // Resets the goal counters, remembers `state`, subscribes to the events the kind counts and
    // starts what the kind needs (count-down, fly mode, tutorial).
    virtual void Listen(GameState& state) = 0;
    // Drops exactly the subscriptions Listen made.
    virtual void Unlisten() = 0;
    // The head-up display's mission line.
    virtual std::string GetLevelInfo() = 0;
};

}  // namespace vantry
