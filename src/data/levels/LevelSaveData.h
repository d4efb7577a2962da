#pragma once

#include <vector>

#include "data/ISavable.h"

namespace vantry {

class LevelData;

namespace Quillmarsh::Data::Levels {

// The save record of mission progress: which missions are opened and which completed, by
// catalogue index. Stored as "Quillmarsh.Data.Levels.LevelSaveData".
class LevelSaveData final : public ISavable {
public:
    static constexpr const char* kTypeName = "Quillmarsh.Data.Levels.LevelSaveData";

    std::vector<bool> openedLevels;
    std::vector<bool> completedLevels;
    std::vector<int> collectedWeaponFragments;  // one 0 per mission; never read

    // The catalogue of GameData.
    static LevelData& Data();

    void Save() override;
    // Missions beyond the stored arrays (the catalogue grew since the save) start locked and
    // not completed, except that the mission after a completed one opens, so a longer catalogue
    // never strands a player.
    void Load() override;
    // Only mission 0 opened; in a development build every mission opened and completed.
    void LoadDefault() override;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("openedLevels", self.openedLevels);
        visit("completedLevels", self.completedLevels);
        visit("collectedWeaponFragments", self.collectedWeaponFragments);
    }
};

}  // namespace Quillmarsh::Data::Levels

}  // namespace vantry
