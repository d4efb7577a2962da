#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
}
class GameState;
class GameTimeController;
class SceneLoader;
class LevelData;

// The loss screen: on Lose it pauses and shows itself (once); a loss pays and stores nothing.
class GameOverState : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<GameState> game;
    engine::Ref<engine::Button> menuButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<SceneLoader> sceneLoader;
    engine::Ref<engine::SceneObject> gameOverScreen;
    engine::Ref<GameTimeController> gameTime;

    bool active = false;
    engine::Ref<LevelData> levelData;  // from GameData, on creation

    void Activate();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Game_Lose();
    bool subscribed = false;
};
