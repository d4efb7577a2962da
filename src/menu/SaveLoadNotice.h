#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace vantry {

class GameMessage;

// What the load of the save file had to do (its progress restored from the last good copy, or a
// new game begun over a file that could not be used), told in the menu's message window when
// the menu first starts in a run, once nothing else is up: a first start's consent question
// (the settings lost too) is answered first. The save file's notice is taken as it is shown, so
// the menus after a mission show nothing.
class SaveLoadNotice : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<GameMessage> message;

protected:
    void Start() override;

private:
    engine::Routine Tell();
};

}  // namespace vantry
