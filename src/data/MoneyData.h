#pragma once

#include <climits>
#include <cstdint>

#include "engine/core/Asset.h"
#include "engine/core/Event.h"

namespace vantry {

// The coin count of the run. Every change goes through Money (or the field, followed by one
// MoneyChanged), so the money texts and shops hear of it.
class MoneyData : public engine::Asset {
public:
    int money = 0;
    engine::Event<> MoneyChanged;

    int Money() const { return money; }
    // Stores, then raises MoneyChanged.
    void SetMoney(int value) {
        money = value;
        MoneyChanged.Raise();
    }
    // Adds `amount` (a payment; negative to take coins) without ever wrapping: the count stays
    // within 0 and INT_MAX, where a plain sum would turn a rich player's coins negative. Then
    // raises MoneyChanged.
    void AddMoney(int amount) {
        const std::int64_t sum = static_cast<std::int64_t>(money) + amount;
        SetMoney(static_cast<int>(sum > INT_MAX ? INT_MAX : sum < 0 ? 0 : sum));
    }
};

}  // namespace vantry
