#pragma once

#include <string>

#include "world/InterractibleItem.h"

namespace vantry {

// A coin: pays one coin and 5 points, reports the coin to the mission, shows "+1" and plays
// "coin".
class CoinItem : public InterractibleItem {
public:
    static constexpr int MONEY = 1;
    const std::string MONEY_STR = "+" + std::to_string(MONEY);

    void Interract() override;
};

}  // namespace vantry
