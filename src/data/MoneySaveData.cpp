#include "data/MoneySaveData.h"

#include <climits>

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/platform/Log.h"

namespace vantry {

namespace Quillmarsh::Data {

MoneyData& MoneySaveData::Data() {
    return *GameData::Instance()->moneyData;
}

void MoneySaveData::Save() {
    gold = Data().money;
}

void MoneySaveData::Load() {
    int value = gold;
    if (gold < 0) {
        // Only a sum that wrapped past the top made a count negative in older builds: a count
        // near the bottom was a fortune, a small debt came from a bad catalogue.
        value = gold < INT_MIN / 2 ? INT_MAX : 0;
        engine::Log::Warning("save file: the coin count {} is negative; using {}", gold, value);
    }
    Data().SetMoney(value);
}

void MoneySaveData::LoadDefault() {
    Data().SetMoney(0);
}

}  // namespace Quillmarsh::Data

}  // namespace vantry
