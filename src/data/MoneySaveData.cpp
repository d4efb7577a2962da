#include "data/MoneySaveData.h"

#include "data/GameData.h"
#include "data/MoneyData.h"

namespace Quillmarsh::Data {

MoneyData& MoneySaveData::Data() {
    return *GameData::Instance()->moneyData;
}

void MoneySaveData::Save() {
    gold = Data().money;
}

void MoneySaveData::Load() {
    Data().SetMoney(gold);
}

void MoneySaveData::LoadDefault() {
    Data().SetMoney(0);
}

}  // namespace Quillmarsh::Data
