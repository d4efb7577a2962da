#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace vantry {

class SceneLoader;
class LevelData;

// The menu's row of mission buttons: button i starts mission i when it is opened; buttons
// beyond the catalogue are shown half transparent and cannot be pressed.
class LevelController : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::Button> playButton;  // not used here
    std::vector<engine::Ref<engine::Button>> startLevelButtons;
    engine::Ref<SceneLoader> sceneLoader;

    engine::Ref<LevelData> levelData;  // from GameData, before the first frame

protected:
    void Start() override;
};

}  // namespace vantry
