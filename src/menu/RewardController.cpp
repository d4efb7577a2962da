/*
 * Hands the video button a static callback, which needs no live controller; it adds the coins
 * before saving, so the written file includes them.
 */
#include "menu/RewardController.h"

#include "ad/RewardVideoButton.h"
#include "data/GameData.h"
#include "data/MoneyData.h"
#include "data/SaveData.h"

namespace vantry {

void RewardController::Start() {
    button->RewardAction = &RewardController::PayAndSave;
}

void RewardController::PayAndSave() {
    const engine::Ref<GameData> game = GameData::Instance();
    game->moneyData->AddMoney(kRewardCoins);
    game->saveData->Save();
}

}  // namespace vantry
