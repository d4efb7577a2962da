#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace vantry {

class RewardVideoButton;

// Binds a rewarded-video button to the menu's payout: 40 coins, then the save file is written.
class RewardController : public engine::Behaviour {
public:
    static constexpr int kRewardCoins = 40;

    // Scene data.
    engine::Ref<RewardVideoButton> button;

protected:
    void Start() override;

private:
    // One callback shared by every such button.
    static void PayAndSave();
};

}  // namespace vantry
