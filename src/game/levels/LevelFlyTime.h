#pragma once

#include <string>

#include "game/levels/Level.h"

namespace vantry {

// A flying mission: the hero flies from the start and wins at the last ring, before a count-down
// ends.
class LevelFlyTime : public Level {
public:
    float time = 0.0f;  // seconds of the count-down

    bool RefreshGameInfo() const override { return true; }
    void Listen(GameState& state) override;
    void Unlisten() override {}
    std::string GetLevelInfo() override;
};

}  // namespace vantry
