/*
 * Fills the text with the coin count at start and again on every MoneyChanged, until destruction
 * ends the subscription.
 */
#include "data/MoneyTextRefresh.h"

#include <string>

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/ui/Text.h"

namespace vantry {

void MoneyTextRefresh::Start() {
    ChangeMoneyText();
    GameData::Instance()->moneyData->MoneyChanged.Subscribe(this,
                                                            &MoneyTextRefresh::ChangeMoneyText);
    subscribed = true;
}

void MoneyTextRefresh::OnDestroy() {
    // Only Start subscribes, so an object destroyed before its Start has nothing to take back.
    if (!subscribed) return;
    if (auto data = GameData::Instance(); data && data->moneyData) {
        data->moneyData->MoneyChanged.Unsubscribe(this, &MoneyTextRefresh::ChangeMoneyText);
    }
}

void MoneyTextRefresh::ChangeMoneyText() {
    moneyText->SetText(std::to_string(GameData::Instance()->moneyData->Money()));
}

}  // namespace vantry
