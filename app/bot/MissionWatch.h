#pragma once

#include <cstdint>
#include <optional>

#include "bot/MissionResult.h"
#include "engine/core/Object.h"

namespace vantry {

class GameState;

}  // namespace vantry

namespace vantry::bot {

// Listens to one play's game state the way the head-up display does: the win, the loss and
// the deeds it counts. It only listens.
class MissionWatch {
public:
    explicit MissionWatch(GameState& state);
    ~MissionWatch();
    MissionWatch(const MissionWatch&) = delete;
    MissionWatch& operator=(const MissionWatch&) = delete;

    // Won or Lost once the game said so (the first word counts); empty before.
    std::optional<MissionOutcome> Outcome() const { return outcome_; }
    int Cars() const { return cars_; }
    int Kills() const { return kills_; }
    int Coins() const { return coins_; }
    // The total score now (0 once the state is gone).
    int Score() const;

private:
    engine::Ref<GameState> state_;
    std::optional<MissionOutcome> outcome_;
    int cars_ = 0;
    int kills_ = 0;
    int coins_ = 0;
    std::uint64_t win_ = 0, lose_ = 0, car_ = 0, kill_ = 0, coin_ = 0;
};

}  // namespace vantry::bot
