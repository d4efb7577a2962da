#include "menu/UpgradeElement.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/UpgradeController.h"

namespace vantry {

namespace {
constexpr const char* kEnabledMarker = "Enabled";
}

void UpgradeElement::SetupUpgrade(UpgradeData::UpgradeInfo& info) {
    element = &info;
    SetUpgradeName(info.Name());
    SetUpgradeDescription(info.Description());
    SetPriceForUpgrade(info.startPrice * (info.CurrentUpgradeLevel() + 1));
    SetAvatar(info.Sprite());
    SetIndicator(info.CurrentUpgradeLevel(), info.MaxUpgradeLevel());
}

void UpgradeElement::ApplyUpgrade(UpgradeData::UpgradeInfo& info) {
    if (info.CurrentUpgradeLevel() >= info.MaxUpgradeLevel()) return;
    if (!UpgradeController::CanPlayerBuyUpgrade(info)) return;
    const int price = info.startPrice * (info.CurrentUpgradeLevel() + 1);
    info.SetCurrentUpgradeLevel(info.CurrentUpgradeLevel() + 1);
    // The level is up before the coins drop, so whoever hears of the purchase sees it.
    UpgradeController::Buy(price);
    UpgradeController::Save();
}

void UpgradeElement::SetUpgradeName(const std::string& upgradeName) {
    nameText->SetText(engine::Localization::Get(upgradeName));
}

void UpgradeElement::SetUpgradeDescription(const std::string& description) {
    descriptionText->SetText(engine::Localization::Get(description));
}

void UpgradeElement::SetPriceForUpgrade(int price) {
    priceText->SetText(std::to_string(price));
    buyButton->SetInteractable(UpgradeController::CanPlayerBuyUpgrade(*element));
    buyButton->onClick.RemoveAllListeners();
    buyButton->onClick.AddListener([this] {
        ApplyUpgrade(*element);
        // A refused purchase rebuilds the shop too.
        if (upgradeControllerRef) upgradeControllerRef->FillContainerWithData();
    });
}

void UpgradeElement::SetAvatar(const engine::Ref<engine::Sprite>& sprite) {
    avatar->overrideSprite = sprite;
}

void UpgradeElement::SetIndicator(int activatedElements, int allElements) {
    for (const engine::Ref<engine::SceneObject>& marker : indicatorElements) {
        engine::Destroy(marker);
    }
    indicatorElements.clear();
    engine::SceneObject& row = indicatorContainer->GetSceneObject();
    for (int i = 0; i < allElements; ++i) {
        engine::SceneObject* marker = engine::Instantiate(indicatorPrefab, &row);
        indicatorElements.emplace_back(marker);
        marker->FindChild(kEnabledMarker)->SetActive(i < activatedElements);
    }
    if (IsActiveAndEnabled()) StartRoutine(KostilFillIndicator());
}

engine::Routine UpgradeElement::KostilFillIndicator() {
    co_await engine::NextFrame{};
    // Our layout pass places the row's children every frame; switching the width control on
    // and off again leaves the row as it is, and laying it out now places the markers at once.
    auto* layout =
        indicatorContainer->GetSceneObject().GetComponent<engine::HorizontalLayoutGroup>();
    layout->childControlWidth = true;
    layout->childControlWidth = false;
    layout->SetLayout();
}

}  // namespace vantry
