/*
 * Pauses the game around an upgrade panel, keeps its rows and coin text in step with the catalogue
 * and the balance, and takes the payment for purchases. A click in a row comes back here as Buy,
 * whose MoneyChanged and Upgraded events lead on to FillContainerWithData and ChangeMoneyText.
 * Start fills the static balance and save references, which Buy, Save and CanPlayerBuyUpgrade use
 * without a null check.
 */
#include "menu/UpgradeController.h"

#include <string>

#include "ad/RewardVideoButton.h"
#include "data/GameData.h"
#include "data/MoneyData.h"
#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameTimeController.h"
#include "menu/UpgradeElement.h"

namespace vantry {

namespace {
constexpr int kRewardVideoCoins = 40;
constexpr float kFlashSeconds = 0.4f;
constexpr float kFlashBackSeconds = 0.2f;
}  // namespace

void UpgradeController::Start() {
    openButton->onClick.AddListener([this] {
        // The panel goes active before the fill, because FillContainerWithData returns early while
        // the container is inactive.
        upgradeGameobject->SetActive(true);
        FillContainerWithData();
        time->Pause();
    });
    closeButton->onClick.AddListener([this] {
        upgradeGameobject->SetActive(false);
        time->Resume();
    });

    const engine::Ref<GameData> game = GameData::Instance();
    data = game->upgradeData;
    moneyData = game->moneyData;
    saveData = game->saveData;
    upgradesElementList.clear();

    moneyData->MoneyChanged.Subscribe(this, &UpgradeController::FillContainerWithData);
    Upgraded.Subscribe(this, &UpgradeController::FillContainerWithData);
    // Read before the first ChangeMoneyText: once a flash is running, the text's colour is no
    // longer the resting one.
    moneyTextColor = moneyText->color;
    moneyData->MoneyChanged.Subscribe(this, &UpgradeController::ChangeMoneyText);
    subscribed = true;
    ChangeMoneyText();

    // Saved at once: a coin the player was shown is never lost to a crash.
    reward->RewardAction = [] {
        moneyData->AddMoney(kRewardVideoCoins);
        if (saveData) saveData->Save();
    };
}

void UpgradeController::OnDestroy() {
    if (!subscribed) return;
    Upgraded.Unsubscribe(this, &UpgradeController::FillContainerWithData);
    if (moneyData) {
        moneyData->MoneyChanged.Unsubscribe(this, &UpgradeController::FillContainerWithData);
        moneyData->MoneyChanged.Unsubscribe(this, &UpgradeController::ChangeMoneyText);
    }
}

void UpgradeController::FillContainerWithData() {
    engine::SceneObject& rows = container->GetSceneObject();
    if (!rows.ActiveInHierarchy()) return;
    for (const engine::Ref<engine::SceneObject>& row : upgradesElementList) {
        engine::Destroy(row);
    }
    upgradesElementList.clear();
    // Taken by reference, since each row keeps a pointer to its entry and raises the level through
    // it.
    for (UpgradeData::UpgradeInfo& info : *data) {
        engine::SceneObject* row = engine::Instantiate(upgradePrefab, &rows);
        upgradesElementList.emplace_back(row);
        auto* element = row->GetComponent<UpgradeElement>();
        element->upgradeControllerRef = this;
        element->SetupUpgrade(info);
    }
}

void UpgradeController::Buy(int price) {
    // The balance is not checked here; UpgradeElement::ApplyUpgrade asks CanPlayerBuyUpgrade
    // first.
    moneyData->SetMoney(moneyData->Money() - price);
    Upgraded.Raise();
}

void UpgradeController::Save() {
    saveData->Save();
}

bool UpgradeController::CanPlayerBuyUpgrade(const UpgradeData::UpgradeInfo& info) {
    // With a startPrice of 100 at level 2 the price is 300, so 300 coins are enough and 299 are
    // not.
    return moneyData->Money() >= info.Price();
}

void UpgradeController::ChangeMoneyText() {
    moneyText->SetText(std::to_string(moneyData->Money()));
    if (!moneyText->GetSceneObject().ActiveInHierarchy()) return;
    // The flash back is tied to the text, not to this shop, which may be gone by then.
    engine::Tween::Color(*moneyText, engine::Color{0.0f, 1.0f, 0.0f, 1.0f}, kFlashSeconds)
        .OnComplete([text = moneyText, color = moneyTextColor] {
            if (text) engine::Tween::Color(*text, color, kFlashBackSeconds);
        });
}

}  // namespace vantry
