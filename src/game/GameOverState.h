#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace vantry {

class GameState;
class GameTimeController;
class SceneLoader;
class LevelData;

// The loss screen: on Lose it pauses and shows itself (once), saying why the play was lost; a
// loss pays and stores nothing. A loss reported after the play was won is ignored.
class GameOverState : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<GameState> game;
    engine::Ref<engine::Button> menuButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<SceneLoader> sceneLoader;
    engine::Ref<engine::SceneObject> gameOverScreen;
    engine::Ref<GameTimeController> gameTime;
    // Optional: told whether the hero fainted ("lossHeroDied") or the time ran out
    // ("lossTimeUp").
    engine::Ref<engine::Text> reasonText;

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

}  // namespace vantry
