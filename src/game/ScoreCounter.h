#pragma once

#include "engine/core/Component.h"

namespace vantry {

// Kept for scene data that names it; the combo counter shows the score.
class ScoreCounter : public engine::Behaviour {
public:
    int GetCurrentScores() const { return 0; }
};

}  // namespace vantry
