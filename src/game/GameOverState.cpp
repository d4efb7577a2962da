/*
 * Waits for the game state's Lose event, then pauses and brings up the loss screen, whose buttons
 * resume time and load either the menu or the current level again.
 */
#include "game/GameOverState.h"

#include "data/GameData.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "game/GameTimeController.h"
#include "game/levels/Level.h"
#include "game/levels/LevelData.h"
#include "game/levels/SceneLoader.h"

namespace vantry {

void GameOverState::Awake() {
    levelData = GameData::Instance()->levelData;
    active = false;
    gameOverScreen->SetActive(false);
    menuButton->onClick.AddListener([this] {
        // Clicks are ignored once a load is under way, so neither button can start a second one.
        if (sceneLoader->IsLoading()) return;
        GameTimeController::Resume();
        sceneLoader->Load("menu");
    });
    restartButton->onClick.AddListener([this] {
        if (sceneLoader->IsLoading()) return;
        GameTimeController::Resume();
        sceneLoader->Load(levelData->CurrentLevel()->sceneName);
    });
    game->Lose.Subscribe(this, &GameOverState::Game_Lose);
    subscribed = true;
}

void GameOverState::OnDisable() {
    // `game` may already be gone when the scene is torn down.
    if (subscribed && game) game->Lose.Unsubscribe(this, &GameOverState::Game_Lose);
    subscribed = false;
}

void GameOverState::Game_Lose() {
    // Tested before pausing, so a late loss does not freeze a play that was won.
    if (game->End() == PlayEnd::Won) return;
    GameTimeController::Pause();
    Activate();
}

void GameOverState::Activate() {
    if (active) return;
    if (reasonText) {
        reasonText->SetText(engine::Localization::Get(
            game->End() == PlayEnd::TimeUp ? "lossTimeUp" : "lossHeroDied"));
    }
    gameOverScreen->SetActive(true);
    active = true;
}

}  // namespace vantry
