#pragma once

#include "data/ISavable.h"

namespace vantry {

class MoneyData;

namespace Quillmarsh::Data {

// The save record of the coin count. Stored as "Quillmarsh.Data.MoneySaveData".
class MoneySaveData final : public ISavable {
public:
    static constexpr const char* kTypeName = "Quillmarsh.Data.MoneySaveData";

    int gold = 0;

    // The coin count of GameData.
    static MoneyData& Data();

    void Save() override;
    // A negative stored count (older builds wrapped sums past INT_MAX) is logged and read as
    // INT_MAX when it lies below INT_MIN / 2, else as 0.
    void Load() override;
    void LoadDefault() override;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("gold", self.gold);
    }
};

}  // namespace Quillmarsh::Data

}  // namespace vantry
