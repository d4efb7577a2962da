#pragma once

#include <vector>

#include "data/ISavable.h"

namespace vantry {

class UpgradeData;

namespace Quillmarsh::Data {

// The save record of the upgrade levels: entry i is the level of catalogue element i.
// Stored as "Quillmarsh.Data.UpgradeSaveData".
class UpgradeSaveData final : public ISavable {
public:
    static constexpr const char* kTypeName = "Quillmarsh.Data.UpgradeSaveData";

    std::vector<int> currentUpgradeLevel;

    // The upgrade catalogue of GameData.
    static UpgradeData& Data();

    // One entry per catalogue element, in catalogue order.
    void Save() override;
    // Elements beyond the stored array (the catalogue grew since the save) get level 0, their
    // first-run level; stored entries beyond the catalogue are ignored. A stored level outside
    // 0 to the element's maximum is logged and brought to the nearest end. Raises nothing: the
    // shop and the hero read the levels when they are set up.
    void Load() override;
    // Every element at level 0.
    void LoadDefault() override;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("currentUpgradeLevel", self.currentUpgradeLevel);
    }
};

}  // namespace Quillmarsh::Data

}  // namespace vantry
