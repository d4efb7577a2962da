/*
 * Rewards a collected coin with a popup, money, score points, a count in the game state and a
 * sound.
 */
#include "world/CoinItem.h"

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/core/Transform.h"
#include "game/GameState.h"
#include "game/PopupController.h"
#include "world/ItemController.h"
#include "world/VariedSound.h"

namespace vantry {

namespace {
constexpr int kCoinScores = 5;
constexpr float kPopupSeconds = 2.0f;
}  // namespace

void CoinItem::Interract() {
    // Needs the item controller and its popup to be set before a coin can be collected.
    itemController->popup->Show(GetTransform().Position(), MONEY_STR, engine::Color::Yellow(),
                                kPopupSeconds, 0.0f);
    MoneyData& money = *GameData::Instance()->moneyData;
    money.AddMoney(MONEY);
    GameState::instance->AddScores(kCoinScores);
    GameState::instance->GotCoin();
    PlayVariedSound("coin", GetTransform().Position());
}

}  // namespace vantry
