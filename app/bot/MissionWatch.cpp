/*
 * Keeps a play's verdict and tallies current through handlers that the constructor connects to the
 * game state's signals and the destructor takes off again by their ids.
 */
#include "bot/MissionWatch.h"

#include "game/GameState.h"

namespace vantry::bot {

MissionWatch::MissionWatch(GameState& state) : state_(&state) {
    win_ = state.Win.Connect([this] {
        if (!outcome_) outcome_ = MissionOutcome::Won;
    });
    lose_ = state.Lose.Connect([this] {
        if (!outcome_) outcome_ = MissionOutcome::Lost;
    });
    car_ = state.CarDestroyed.Connect([this] { ++cars_; });
    kill_ = state.BotKill.Connect([this] { ++kills_; });
    coin_ = state.CoinPicked.Connect([this] { ++coins_; });
}

MissionWatch::~MissionWatch() {
    // The handlers capture this, so they must not outlive the watch; a state already gone needs no
    // disconnecting.
    if (GameState* s = state_.Get()) {
        s->Win.Disconnect(win_);
        s->Lose.Disconnect(lose_);
        s->CarDestroyed.Disconnect(car_);
        s->BotKill.Disconnect(kill_);
        s->CoinPicked.Disconnect(coin_);
    }
}

int MissionWatch::Score() const {
    return state_ ? state_->Scores() : 0;
}

}  // namespace vantry::bot
