#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "game/levels/Level.h"

namespace vantry {

// The mission catalogue: the missions in play order and the cursor to the one being played.
class LevelData : public engine::Asset {
public:
    std::vector<engine::Ref<Level>> levels;

    // Not stored anywhere: 0 when the game launches.
    int CurrentLevelIndex() const { return currentLevelIndex_; }
    void SetCurrentLevelIndex(int index) { currentLevelIndex_ = index; }

    Level* operator[](int index) const { return levels.at(static_cast<std::size_t>(index)).Get(); }
    int Count() const { return static_cast<int>(levels.size()); }
    Level* CurrentLevel() const { return (*this)[currentLevelIndex_]; }
    // The mission after the current one, or null for the last.
    Level* NextLevel() const;
    // How many missions are completed in an unbroken run from the first.
    int MaxCompletedLevel() const;

private:
    int currentLevelIndex_ = 0;
};

}  // namespace vantry
