#include "MissionSelection.h"

#include <fmt/format.h>

#include "game/levels/LevelData.h"
#include "scenes/boot/GameBoot.h"

namespace vantry {

int MissionCount() {
    const scenes::RunData data = scenes::LoadRunData();
    return data.levels ? data.levels->Count() : 0;
}

MissionSelection SelectMission(int index) {
    const scenes::RunData data = scenes::LoadRunData();
    if (!data.levels) return {{}, "the mission catalogue cannot be read"};
    LevelData& levels = *data.levels;
    if (index < 0 || index >= levels.Count()) {
        return {{},
                fmt::format("mission {} is not in the catalogue (it has missions 0 to {})", index,
                            levels.Count() - 1)};
    }
    levels.SetCurrentLevelIndex(index);
    return {levels.CurrentLevel()->sceneName, {}};
}

}  // namespace vantry
