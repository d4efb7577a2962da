/*
 * Pays out coins when an hour has passed since the last prize and shows how much of the hour is
 * left. A routine runs RefreshTimer once a second, which works the state out afresh from the
 * moment stored in Prefs; no countdown is held in memory. ShowPrize stores a new moment before it
 * refreshes, since the refresh reads that moment back to switch the button off.
 */
#include "menu/FreePrizeManager.h"

#include <algorithm>
#include <chrono>

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "data/SaveData.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTime.h"

namespace vantry {

void FreePrizeManager::Start() {
    getRewardButton->onClick.AddListener([this] { ShowPrize(); });
    closePrizeMenuButton->onClick.AddListener([this] { rewardObject->SetActive(false); });
    StartRoutine(StartTimer());
}

void FreePrizeManager::OnDestroy() {
    // The timer loop has no end of its own, so it is stopped here.
    StopAllRoutines();
}

engine::Routine FreePrizeManager::StartTimer() {
    while (true) {
        RefreshTimer();
        co_await engine::WaitSeconds{1.0f};
    }
}

void FreePrizeManager::RefreshTimer() {
    const engine::TimePoint now = engine::Clock::Now();
    double elapsed = std::chrono::duration<double>(now - LastReward()).count();
    constexpr double kHour = REWARD_TIME_SECONDS;
    if (elapsed < 0.0) {
        // This pass leaves the images and the text as they were, and the still negative `elapsed`
        // keeps the button off; the next pass counts from the new moment.
        SetLastReward(now);
    } else {
        // With no prize taken yet the gap is far longer than an hour; capped, it gives a fill of 1
        // and no negative rest. With 900 s gone, 2700 s remain and the fill is 0.25.
        elapsed = std::min(elapsed, kHour);
        const GameTime remaining(static_cast<float>(kHour - elapsed));
        const bool over = remaining.Minutes() == 0 && remaining.Seconds() == 0;
        SetGUI(static_cast<float>(elapsed / kHour), over ? std::string() : remaining.ToString());
    }
    getRewardButton->SetInteractable(elapsed >= kHour);
}

void FreePrizeManager::SetGUI(float part, const std::string& textTime) {
    imageBackground->SetFillAmount(part);
    freePrizeIcon->SetFillAmount(part);
    timeRewardText->SetText(textTime);
}

void FreePrizeManager::ShowPrize() {
    rewardObject->SetActive(true);
    SetLastReward(engine::Clock::Now());
    const int prize = engine::Random::Range(minPrize, maxPrize);
    MoneyData& money = *GameData::Instance()->moneyData;
    money.AddMoney(prize);
    // On disk before the window shows the amount.
    if (const engine::Ref<SaveData> save = GameData::Instance()->saveData) save->Save();
    prizeText->SetText(std::to_string(prize));
    // At once, not with the next pass of the timer: a second press in the same second would
    // pay again.
    RefreshTimer();
}

engine::TimePoint FreePrizeManager::LastReward() {
    if (!engine::Prefs::HasKey(kLastRewardKey)) return engine::TimePoint{};
    const std::string stored = engine::Prefs::GetString(kLastRewardKey);
    if (auto moment = engine::Clock::Parse(stored)) return *moment;
    // The timer asks again every second, so the same bad text is logged once and a different one
    // anew.
    if (stored != reportedBadText) {
        engine::Log::Warning("free prize: '{}' holds '{}', not a moment; no prize taken yet",
                             kLastRewardKey, stored);
        reportedBadText = stored;
    }
    return engine::TimePoint{};
}

void FreePrizeManager::SetLastReward(engine::TimePoint moment) {
    engine::Prefs::SetString(kLastRewardKey, engine::Clock::Format(moment));
}

}  // namespace vantry
