#pragma once

#include <string>

#include "game/levels/Level.h"

namespace vantry {

// A flying mission: the hero flies from the start and wins at the last ring.
class LevelFly : public Level {
public:
    bool RefreshGameInfo() const override { return true; }
    void Listen(GameState& state) override;
    void Unlisten() override {}
    std::string GetLevelInfo() override;
};

}  // namespace vantry
