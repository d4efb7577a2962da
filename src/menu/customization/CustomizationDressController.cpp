/*
 * Runs the part of an item shop that does not depend on the kind of item: browsing, price, buy
 * button and saving. Button clicks, coin changes and the start all lead to ChangeDress, which asks
 * the derived class through virtual calls to show, price and wear the item. The shared state is
 * currentIndexDress, the item on view, which can differ from the item worn while a preview is
 * shown. Start must have run before the other steps, since it fetches the data they read.
 */
#include "menu/customization/CustomizationDressController.h"

#include <string>

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "data/SaveData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/NavigationElement.h"
#include "menu/customization/ItemIndex.h"

namespace vantry {

namespace Quillmarsh::Menu::Customization {

void CustomizationDressController::Start() {
    const engine::Ref<GameData> game = GameData::Instance();
    data = game->customiztionData;
    moneyData = game->moneyData;
    saveData = game->saveData;

    // With 5 items, a step right from item 4 asks for 5 and shows 0; a step left from 0 asks for
    // -1 and shows 4.
    rightButtonChangeDress->onClick.AddListener(
        [this] { currentIndexDress = ChangeDress(currentIndexDress + 1); });
    leftButtonChangeDress->onClick.AddListener(
        [this] { currentIndexDress = ChangeDress(currentIndexDress - 1); });

    SetInitialDress();

    moneyData->MoneyChanged.Subscribe(this, &CustomizationDressController::RedrawItems);
    customizationElement->ElementClosed.Subscribe(this, &CustomizationDressController::SaveOnClose);
    subscribed = true;
}

void CustomizationDressController::OnDestroy() {
    // The flag is set at the end of Start, so a panel destroyed before it was first shown has
    // nothing to unsubscribe.
    if (!subscribed) return;
    if (moneyData) {
        moneyData->MoneyChanged.Unsubscribe(this, &CustomizationDressController::RedrawItems);
    }
    if (customizationElement) {
        customizationElement->ElementClosed.Unsubscribe(this,
                                                        &CustomizationDressController::SaveOnClose);
    }
}

int CustomizationDressController::ChangeDress(int dressNumber) {
    const int i = WrapItemIndex(dressNumber, GetDressArrayLength());
    InstantiateDress(i);
    const bool owned = IsBought(i);
    buyDressButton->GetSceneObject().SetActive(!owned);
    // Must be set before the price and the coin check, because the hat shop reads both through
    // currentIndexDress; set later, they would describe the previous item.
    currentIndexDress = i;
    dressPriceText->SetText(std::to_string(GetDressPrice()));
    buyDressButton->SetInteractable(CheckIfPlayerHasMoneyForBuying());
    SetDressAsCurrent(i, owned);
    if (!owned) {
        // This code runs again on each browse step and redraw, so without the removal handlers
        // would pile up and one click would call BuyDress several times.
        buyDressButton->onClick.RemoveAllListeners();
        buyDressButton->onClick.AddListener(
            [shop = engine::Ref<CustomizationDressController>(this)] {
                if (shop) shop->BuyDress();
            });
    }
    return i;
}

void CustomizationDressController::RedrawItems() {
    ChangeDress(currentIndexDress);
}

void CustomizationDressController::SaveOnClose() {
    // A preview not bought leaves with the shop: the model wears what is owned again.
    if (!IsBought(currentIndexDress)) SetInitialDress();
    saveData->Save();
}

}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
