/*
 * Relays what the mission's actors report as events and keeps the running total of the score. The
 * end reports (CharDied, TimeIsUp, LevelFinished) also record which of them came first. Score
 * moves in two steps: AddScores only announces the multiplied points, and the total changes when
 * SetScores is called, which stores it and announces it in turn. Awake publishes `instance`; Start
 * then lets the current level listen, and OnDisable ends that.
 */
#include "game/GameState.h"

#include "ad/AdBreakScreen.h"
#include "ad/AdController.h"
#include "ad/IAdNetwork.h"
#include "data/GameData.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/Log.h"
#include "game/GameMessage.h"
#include "game/HUDController.h"
#include "game/Tutorial.h"
#include "game/levels/Level.h"
#include "game/levels/LevelData.h"
#include "world/ItemController.h"
#include "world/Player.h"

namespace vantry {

namespace {
// Flying missions fly for the whole mission, whatever the upgrades say.
constexpr float kFlyingMissionJetpackSeconds = 600.0f;
// The speed button is offered once the first 15 missions are completed in a row.
constexpr int kSpeedButtonCompletedMissions = 14;
}  // namespace

void GameState::Awake() {
    instance = this;
    SetScores(0);
}

void GameState::Start() {
    LevelData& catalogue = *GameData::Instance()->levelData;
    gameMessage->ShowSequenceWithPause(catalogue.CurrentLevel()->description, "", 0);
    currentLevel = catalogue.CurrentLevel();
    // The level is kept in `currentLevel` so that OnDisable releases this same one: the win
    // screen's next button moves the catalogue on to another mission before this scene is left.
    currentLevel->Listen(*this);
    speedButtonGameobj->SetActive(catalogue.MaxCompletedLevel() > kSpeedButtonCompletedMissions);
    ShowInterstitialMobileAd();
}

void GameState::OnDisable() {
    if (currentLevel) currentLevel->Unlisten();
}

void GameState::SetScores(int value) {
    scores = value;
    LevelScoresChanged.Raise(value);
}

void GameState::AddScores(int points) {
    // The total is not touched here. The cast below drops the fraction: a multiplier of 1.5 and 5
    // points give 7.5, raised as 7.
    const float multiplied = scoresMultilplier * static_cast<float>(points);
    ScoresChanged.Raise(static_cast<int>(multiplied));
}

void GameState::GotCoin() {
    CoinPicked.Raise();
}
void GameState::AddBotKilled() {
    BotKill.Raise();
}
void GameState::AddCarDestroyed() {
    CarDestroyed.Raise();
}
void GameState::CharDied() {
    // A death after a win leaves `end` at Won, yet Lose is still raised, so handlers have to check
    // End() themselves.
    if (end == PlayEnd::None) end = PlayEnd::HeroDied;
    Lose.Raise();
}
void GameState::TimeIsUp() {
    if (end == PlayEnd::None) end = PlayEnd::TimeUp;
    Lose.Raise();
}

void GameState::LevelFinished() {
    // Set before Win is raised, because the win screen's handler reads End() and pays only when it
    // is Won.
    if (end == PlayEnd::None) end = PlayEnd::Won;
    Win.Raise();
    engine::Log::Info("Level Finished");
}

void GameState::StartTimer(float time) {
    hud->StartTimer(time);
}

void GameState::ActivateJetpack() {
    StartRoutine(EnableFlyAfterOneFrame());
}

void GameState::StartTutorial() {
    tutorial->StartTutorial();
}

void GameState::ShowInterstitialMobileAd() {
    // Comes before the early return, so the ad screen is initialised even when there is no
    // network.
    adBreak->Init();
    // With no advertising network (adverts off) there is nothing to offer, not even in a
    // development build.
    if (!AdController::Instance() || !AdController::Instance()->ad) return;
    if (AdController::Instance()->ad->InterstitialLoaded() ||
        engine::BuildInfo::IsDevelopmentBuild()) {
        adBreak->Show([] { AdController::Instance()->ShowInterstitial(); });
    }
}

engine::Routine GameState::EnableFlyAfterOneFrame() {
    co_await engine::NextFrame{};
    // The time is set before the jetpack is enabled, so flight starts with the mission's allowance
    // in place.
    player->SetTimeJetpackEnabled(kFlyingMissionJetpackSeconds);
    itemController->player->EnableJetpack();
}

}  // namespace vantry
