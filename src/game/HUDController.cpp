/*
 * Turns game events into on-screen text and reports both kinds of loss. Money and health changes
 * update their widgets at once, while kills, wrecks and score changes put off the mission line to
 * the next frame. The count-down is a routine that ends by calling TimeIsUp. Money and health
 * subscriptions are made in OnEnable, those to the game state in Start, and OnDisable drops both.
 */
#include "game/HUDController.h"

#include <string>

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "game/GameTime.h"
#include "game/levels/Level.h"
#include "game/levels/LevelData.h"
#include "world/Player.h"

namespace vantry {

void HUDController::Start() {
    level = GameData::Instance()->levelData->CurrentLevel();
    ChangeCoinsText();
    ChangeHealthBar();
    levelTimerText->GetSceneObject().SetActive(false);
    // GameState fills `instance` in its Awake, which must have run before this.
    GameState& state = *GameState::instance;
    state.BotKill.Subscribe(this, &HUDController::ChangeLevelTextState);
    state.CarDestroyed.Subscribe(this, &HUDController::ChangeLevelTextState);
    state.LevelScoresChanged.Subscribe(this, &HUDController::Instance_LevelScoresChanged);
    subscribedToGame = true;
    StartRoutine(RefreshOnNextFrame());
}

void HUDController::OnEnable() {
    GameData::Instance()->moneyData->MoneyChanged.Subscribe(this, &HUDController::ChangeCoinsText);
    player->HealthChanged.Subscribe(this, &HUDController::ChangeHealthBar);
}

void HUDController::OnDisable() {
    if (auto data = GameData::Instance(); data && data->moneyData) {
        data->moneyData->MoneyChanged.Unsubscribe(this, &HUDController::ChangeCoinsText);
    }
    if (player) player->HealthChanged.Unsubscribe(this, &HUDController::ChangeHealthBar);
    // This also ends a running count-down, so a disabled display cannot report TimeIsUp.
    StopAllRoutines();
    // The flag is false until Start has subscribed, so a display disabled earlier has nothing to
    // remove here.
    if (subscribedToGame && GameState::instance) {
        GameState& state = *GameState::instance;
        state.BotKill.Unsubscribe(this, &HUDController::ChangeLevelTextState);
        state.CarDestroyed.Unsubscribe(this, &HUDController::ChangeLevelTextState);
        state.LevelScoresChanged.Unsubscribe(this, &HUDController::Instance_LevelScoresChanged);
        subscribedToGame = false;
    }
}

void HUDController::StartTimer(float time) {
    StartRoutine(CountDown(time));
}

void HUDController::ChangeCoinsText() {
    coinsText->SetText(std::to_string(GameData::Instance()->moneyData->Money()));
}

void HUDController::ChangeHealthBar() {
    // A further health change at or below 0 reports the death again; GameState keeps only the
    // first end.
    if (player->Health() <= 0.0f) GameState::instance->CharDied();
    healthImage->SetFillAmount(player->Health() / player->MaxHealth());
}

void HUDController::ChangeLevelTextState() {
    StartRoutine(RefreshOnNextFrame());
}

void HUDController::Instance_LevelScoresChanged(int) {
    StartRoutine(RefreshOnNextFrame());
}

engine::Routine HUDController::RefreshOnNextFrame() {
    // The wait lets the other handlers of the same event finish first, so the text does not depend
    // on the order of subscription.
    co_await engine::NextFrame{};
    levelStateText->SetText(level->GetLevelInfo());
}

engine::Routine HUDController::CountDown(float time) {
    co_await engine::NextFrame{};
    levelTimerText->GetSceneObject().SetActive(true);
    levelTimerText->SetText(GameTime(time).ToString());
    // Whole steps of 1 s: a time of 2.5 shows 0:02, 0:01, 0:00 and 0:00 again, and is up after 3
    // s. A time of 0 or less skips the loop and is up at once.
    while (time > 0.0f) {
        co_await engine::WaitSeconds{1.0f};
        time -= 1.0f;
        levelTimerText->SetText(GameTime(time).ToString());
    }
    GameState::instance->TimeIsUp();
}

}  // namespace vantry
