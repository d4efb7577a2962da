#include "game/GameStateFinish.h"

#include <string>

#include "ad/RewardVideoButton.h"
#include "data/GameData.h"
#include "data/MoneyData.h"
#include "data/SaveData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "game/GameTimeController.h"
#include "game/levels/Level.h"
#include "game/levels/LevelData.h"
#include "game/levels/SceneLoader.h"

namespace vantry {

void GameStateFinish::Start() {
    levelData = GameData::Instance()->levelData;
    // Every way out is taken once: a tap while the next scene loads does nothing.
    menuButton->onClick.AddListener([this] {
        if (sceneLoader->IsLoading()) return;
        GameTimeController::Resume();
        sceneLoader->Load("menu");
    });
    restartButton->onClick.AddListener([this] {
        if (sceneLoader->IsLoading()) return;
        GameTimeController::Resume();
        sceneLoader->Load(levelData->CurrentLevel()->sceneName);
    });
    nextLevelButton->onClick.AddListener([this] {
        if (!levelData->NextLevel() || sceneLoader->IsLoading()) return;
        GameTimeController::Resume();
        levelData->SetCurrentLevelIndex(levelData->CurrentLevelIndex() + 1);
        restartButton->onClick.Invoke();
    });
    game->Win.Subscribe(this, &GameStateFinish::Game_Win);
    subscribed = true;
}

void GameStateFinish::OnDisable() {
    if (subscribed && game) {
        game->Win.Unsubscribe(this, &GameStateFinish::Game_Win);
        if (shown) game->LevelScoresChanged.Unsubscribe(this, &GameStateFinish::ShowScores);
    }
    subscribed = false;
}

void GameStateFinish::Game_Win() {
    // The play is won once: further goal events (the last two coins in one step, a car wrecked
    // after the goal) and a win after a loss pay nothing.
    if (shown || game->End() != PlayEnd::Won) return;
    Level& current = *levelData->CurrentLevel();
    LevelFinished(current.reward, GetScoresForLevel(&current, time.Get()), current.xpReward);
}

int GameStateFinish::GetScoresForLevel(Level*, GameTimeController*) const {
    return GameState::instance->Scores();
}

void GameStateFinish::LevelFinished(int reward, int scores, int xp) {
    shown = true;
    winMenu->SetActive(true);
    currentReward = reward;
    GameTimeController::Pause();
    moneyText->SetText(std::to_string(reward));
    ShowScores(scores);
    // Points that arrive after the win (the wreck's own points come after the count that won)
    // still belong to this play's score.
    game->LevelScoresChanged.Subscribe(this, &GameStateFinish::ShowScores);
    if (xpText) xpText->SetText(std::to_string(xp));
    doubleRewardButton->SetReward([this] { Reward(); });
    MoneyData& money = *GameData::Instance()->moneyData;
    money.AddMoney(currentReward);
    winAudioSource->Play();
    Level* next = levelData->NextLevel();
    nextLevelButton->GetSceneObject().SetActive(next != nullptr);
    Level& current = *levelData->CurrentLevel();
    current.opened = true;
    current.completed = true;
    if (next) next->opened = true;
    engine::FindObjectOfType<SaveData>()->Save();
}

void GameStateFinish::ShowScores(int scores) {
    scoresText->SetText(std::to_string(scores));
}

void GameStateFinish::Reward() {
    MoneyData& money = *GameData::Instance()->moneyData;
    money.AddMoney(currentReward);
    // On disk at once: a crash before the next save would lose the doubled reward.
    engine::FindObjectOfType<SaveData>()->Save();
    moneyText->SetText(std::to_string(2LL * currentReward));
    doubleRewardButton->GetSceneObject().SetActive(false);
}

}  // namespace vantry
