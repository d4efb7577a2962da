#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
}

namespace vantry {

class GameTimeController;
class SceneLoader;
class LevelData;

// The pause menu: open pauses, continue resumes, the menu and replay buttons resume and leave.
class PauseState : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::Button> openPauseMenuButton;
    engine::Ref<engine::Button> menuButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> continueButton2;
    engine::Ref<SceneLoader> sceneLoader;
    engine::Ref<engine::SceneObject> gamePauseScreen;
    engine::Ref<GameTimeController> timeController;

    engine::Ref<LevelData> levelData;  // from GameData, on creation

protected:
    void Awake() override;
};

}  // namespace vantry
