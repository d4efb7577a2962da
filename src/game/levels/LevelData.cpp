/*
 * Derives the next mission and the completed run from list order; an empty catalogue gives null
 * and 0.
 */
#include "game/levels/LevelData.h"

namespace vantry {

Level* LevelData::NextLevel() const {
    return currentLevelIndex_ < Count() - 1 ? (*this)[currentLevelIndex_ + 1] : nullptr;
}

int LevelData::MaxCompletedLevel() const {
    for (int i = 0; i < Count(); ++i) {
        if (!(*this)[i]->completed) return i;
    }
    return Count();
}

}  // namespace vantry
