#pragma once

#include <string>

namespace vantry {

struct MissionSelection {
    std::string sceneName;  // the scene to load; empty on an error
    std::string error;      // why there is no such mission; empty when selected
};

// Makes mission `index` of the catalogue (read from assets/ on the first call, see
// scenes::LoadRunData) the current mission, as the menu's mission buttons do, and gives its
// scene. An index outside the catalogue selects nothing and says which missions there are.
// Requires a running engine.
MissionSelection SelectMission(int index);

// The number of missions in the catalogue; 0 when it cannot be read.
int MissionCount();

// Why there is no mission `index` in the catalogue (which missions there are); empty when there
// is one. Selects nothing.
std::string MissionIndexError(int index);

}  // namespace vantry
