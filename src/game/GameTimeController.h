#pragma once

#include "engine/core/Component.h"
#include "game/GameTime.h"

namespace vantry {

// The one place that pauses and resumes the game: the global time scale goes to 0 and back to
// exactly 1, whatever it was before the pause.
class GameTimeController : public engine::Behaviour {
public:
    static void Pause();
    static void Resume();
    // Time since the current scene loaded; nothing in the game asks for it.
    GameTime GetLevelTime() const;
};

}  // namespace vantry
