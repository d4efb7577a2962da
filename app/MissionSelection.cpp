/*
 * Looks missions up by index in the catalogue from scenes::LoadRunData; selecting one changes the
 * catalogue's current level.
 */
#include "MissionSelection.h"

#include <fmt/format.h>

#include "game/levels/LevelData.h"
#include "scenes/boot/GameBoot.h"

namespace vantry {

int MissionCount() {
    const scenes::RunData data = scenes::LoadRunData();
    return data.levels ? data.levels->Count() : 0;
}

std::string MissionIndexError(int index) {
    const scenes::RunData data = scenes::LoadRunData();
    if (!data.levels) return "the mission catalogue cannot be read";
    const int count = data.levels->Count();
    // Indexes start at 0, so with three missions 2 is accepted and 3 gets "missions 0 to 2".
    if (index >= 0 && index < count) return {};
    return fmt::format("mission {} is not in the catalogue (it has missions 0 to {})", index,
                       count - 1);
}

MissionSelection SelectMission(int index) {
    if (std::string error = MissionIndexError(index); !error.empty()) return {{}, error};
    // MissionIndexError has already turned away an unreadable catalogue, so levels is not null
    // here.
    LevelData& levels = *scenes::LoadRunData().levels;
    levels.SetCurrentLevelIndex(index);
    return {levels.CurrentLevel()->sceneName, {}};
}

}  // namespace vantry
