#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/levels/Level.h"

namespace vantry {

// Won when the play's total score reaches the goal.
class LevelScores : public Level {
public:
    int needScores = 0;
    int currentScores = 0;
    engine::Ref<GameState> state;

    bool RefreshGameInfo() const override { return true; }
    void Listen(GameState& state) override;
    void Unlisten() override;
    std::string GetLevelInfo() override;

private:
    void OnScoresChanged(int newScores);
};

}  // namespace vantry
