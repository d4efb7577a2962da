/*
 * Runs the skin shop on the menu model by swapping the main texture of the body material. Button
 * clicks, coin changes and the start all end in ChangeSkin, which updates the model, price and buy
 * button together. The skin on view is currentIndexSkin, while the skin worn is skinCurrentIndex
 * in the shared data; they differ only while a preview is shown. Purchases go through BuySkin,
 * which updates coins and ownership before it redraws and saves.
 */
#include "menu/customization/CustomizationSkinController.h"

#include <string>

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "data/SaveData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/NavigationElement.h"
#include "menu/customization/ItemIndex.h"

namespace vantry {

namespace Quillmarsh::Menu::Customization {

void CustomizationSkinController::Start() {
    const engine::Ref<GameData> game = GameData::Instance();
    data = game->customiztionData;
    moneyData = game->moneyData;
    saveData = game->saveData;

    customizationElement->ElementClosed.Subscribe(this, &CustomizationSkinController::SaveOnExit);
    moneyData->MoneyChanged.Subscribe(this, &CustomizationSkinController::RedrawItems);
    subscribed = true;

    // Has to be fetched before the ChangeSkin call at the end of Start, which writes the first
    // texture into it.
    playerSkinMaterial = playerModelTransform->GetSceneObject()
                             .GetComponentInChildren<engine::SkinnedMeshRenderer>(true)
                             ->GetMaterial();

    rightButtonChangeSkin->onClick.AddListener(
        [this] { currentIndexSkin = ChangeSkin(currentIndexSkin + 1); });
    leftButtonChangeSkin->onClick.AddListener(
        [this] { currentIndexSkin = ChangeSkin(currentIndexSkin - 1); });

    currentIndexSkin = data->skinCurrentIndex;
    ChangeSkin(currentIndexSkin);
}

void CustomizationSkinController::OnDestroy() {
    // False when Start never ran, in which case there is nothing to unsubscribe.
    if (!subscribed) return;
    if (customizationElement) {
        customizationElement->ElementClosed.Unsubscribe(this,
                                                        &CustomizationSkinController::SaveOnExit);
    }
    if (moneyData) {
        moneyData->MoneyChanged.Unsubscribe(this, &CustomizationSkinController::RedrawItems);
    }
}

int CustomizationSkinController::ChangeSkin(int skinNum) {
    // With 4 skins, a request for 4 gives 0 and a request for -1 gives 3. The catalogue must hold
    // at least one skin, as the result is used as an index right away.
    const int i = WrapItemIndex(skinNum, static_cast<int>(data->skins.size()));
    Skin& skin = data->skins[static_cast<std::size_t>(i)];
    playerSkinMaterial->SetTexture(engine::MaterialProperty::MainTex, skin.playerSkin);
    buySkinButton->GetSceneObject().SetActive(!skin.bought);
    // Comes before the affordability check below, which reads the price through currentIndexSkin;
    // otherwise the button would follow the previous skin's price.
    currentIndexSkin = i;
    priceText->SetText(std::to_string(skin.price));
    buySkinButton->SetInteractable(CheckIfPlayerHasMoneyForBuying());
    if (skin.bought) {
        // An unowned skin never gets here, so the worn index keeps pointing at the last owned skin
        // shown, which is what SaveOnExit returns to.
        data->skinCurrentIndex = i;
    } else {
        // Clearing first leaves a single handler however often this skin is redrawn, so one click
        // makes one BuySkin call.
        buySkinButton->onClick.RemoveAllListeners();
        buySkinButton->onClick.AddListener([shop = engine::Ref<CustomizationSkinController>(this)] {
            if (shop) shop->BuySkin();
        });
    }
    return i;
}

void CustomizationSkinController::BuySkin() {
    if (!CheckIfPlayerHasMoneyForBuying()) return;
    Skin& skin = data->skins[static_cast<std::size_t>(currentIndexSkin)];
    moneyData->SetMoney(moneyData->Money() - skin.price);
    // Set before ChangeSkin, which then treats the skin as owned and records it as worn. With 250
    // coins and a price of 200, 50 coins are left, and the save after it holds both changes.
    skin.bought = true;
    buySkinButton->GetSceneObject().SetActive(false);
    ChangeSkin(currentIndexSkin);
    saveData->Save();
    Bought.Raise();
}

bool CustomizationSkinController::CheckIfPlayerHasMoneyForBuying() const {
    return moneyData->Money() >= data->skins[static_cast<std::size_t>(currentIndexSkin)].price;
}

// Browsing is not the only thing that affects the buy button: for a skin at 200, going from 150 to
// 250 coins makes it pressable without changing the skin.
void CustomizationSkinController::RedrawItems() {
    ChangeSkin(currentIndexSkin);
}

void CustomizationSkinController::SaveOnExit() {
    // A preview not bought leaves with the shop: the model wears what is owned again.
    if (!data->skins[static_cast<std::size_t>(currentIndexSkin)].bought)
        ChangeSkin(data->skinCurrentIndex);
    saveData->Save();
}

}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
