/*
 * Copies the mission flags between the level catalogue and this record's parallel arrays, matching
 * them by position. Save reads the catalogue into the arrays; Load and LoadDefault write straight
 * into the catalogue's levels.
 */
#include "data/levels/LevelSaveData.h"

#include "data/GameData.h"
#include "engine/platform/BuildInfo.h"
#include "game/levels/LevelData.h"

namespace vantry {

namespace Quillmarsh::Data::Levels {

LevelData& LevelSaveData::Data() {
    return *GameData::Instance()->levelData;
}

void LevelSaveData::Save() {
    LevelData& data = Data();
    const auto count = static_cast<std::size_t>(data.Count());
    collectedWeaponFragments.assign(count, 0);
    openedLevels.assign(count, false);
    completedLevels.assign(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        openedLevels[i] = data[static_cast<int>(i)]->opened;
        completedLevels[i] = data[static_cast<int>(i)]->completed;
    }
}

void LevelSaveData::Load() {
    LevelData& data = Data();
    for (int i = 0; i < data.Count(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        Level& level = *data[i];
        // Both arrays must reach this mission; if either is shorter, neither stored flag is used.
        if (index < openedLevels.size() && index < completedLevels.size()) {
            level.opened = openedLevels[index];
            level.completed = completedLevels[index];
        } else {
            level.completed = false;
            // Relies on ascending order, since the previous mission's flag was set earlier in this
            // pass. With three stored missions, the last completed, and five in the catalogue,
            // mission 3 opens and mission 4 stays locked.
            level.opened = i == 0 || data[i - 1]->completed;
        }
    }
}

void LevelSaveData::LoadDefault() {
    LevelData& data = Data();
    const bool dev = engine::BuildInfo::IsDevelopmentBuild();
    for (int i = 0; i < data.Count(); ++i) {
        data[i]->opened = dev;
        data[i]->completed = dev;
    }
    // Outside development builds the loop has just locked everything, so without this no mission
    // could be started.
    if (data.Count() > 0) data[0]->opened = true;
}

}  // namespace Quillmarsh::Data::Levels

}  // namespace vantry
