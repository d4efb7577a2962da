#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/levels/Level.h"

namespace vantry {

// The tutorial mission: the tutorial sequence runs it and wins it at its end.
class LevelTutorial : public Level {
public:
    engine::Ref<GameState> state;  // declared for the catalogue's shape; never set

    bool RefreshGameInfo() const override { return false; }
    void Listen(GameState& state) override;
    void Unlisten() override {}
    std::string GetLevelInfo() override { return ""; }

private:
    // Nobody calls it; the sequence calls LevelFinished itself.
    void OnTutorialFinished() {}
};

}  // namespace vantry
