#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/levels/Level.h"

namespace vantry {

// Won when the CoinPicked events of a play reach the goal (every further one wins again).
class LevelCollectCoins : public Level {
public:
    int needCoins = 0;
    int currentCoins = 0;
    engine::Ref<GameState> state;

    bool RefreshGameInfo() const override { return true; }
    void Listen(GameState& state) override;
    void Unlisten() override;
    std::string GetLevelInfo() override;

private:
    void OnCoinPicked();
};

}  // namespace vantry
