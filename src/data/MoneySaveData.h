#pragma once

#include "data/ISavable.h"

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
    void Load() override;
    void LoadDefault() override;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("gold", self.gold);
    }
};

}  // namespace Quillmarsh::Data
