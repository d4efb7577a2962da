#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Event.h"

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
};
