/*
 * Wires the pause menu's buttons once, in Awake. Opening shows the screen and stops time; either
 * continue button hides it and restores time. Menu and restart leave the screen up and hand over
 * to the scene loader.
 */
#include "game/PauseState.h"

#include "data/GameData.h"
#include "engine/ui/Button.h"
#include "game/GameTimeController.h"
#include "game/levels/Level.h"
#include "game/levels/LevelData.h"
#include "game/levels/SceneLoader.h"

namespace vantry {

void PauseState::Awake() {
    levelData = GameData::Instance()->levelData;
    gamePauseScreen->SetActive(false);
    openPauseMenuButton->onClick.AddListener([this] {
        gamePauseScreen->SetActive(true);
        GameTimeController::Pause();
    });
    for (const engine::Ref<engine::Button>& b : {continueButton, continueButton2}) {
        b->onClick.AddListener([this] {
            gamePauseScreen->SetActive(false);
            GameTimeController::Resume();
        });
    }
    menuButton->onClick.AddListener([this] {
        // A second tap during loading must not start another load.
        if (sceneLoader->IsLoading()) return;
        GameTimeController::Resume();
        sceneLoader->Load("menu");
    });
    restartButton->onClick.AddListener([this] {
        if (sceneLoader->IsLoading()) return;
        // The time scale is global, so it is restored before leaving; otherwise the new scene
        // could start frozen.
        GameTimeController::Resume();
        sceneLoader->Load(levelData->CurrentLevel()->sceneName);
    });
}

}  // namespace vantry
