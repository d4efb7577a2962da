/*
 * Supplies the hat side of the shop: the base class decides when to show, price or wear an item,
 * and these overrides answer from the `tusks` list and the hat models under one parent object.
 * Ownership and the worn index live in the shared customization data, so a purchase or a worn hat
 * is recorded there directly. Price and affordability refer to currentIndexDress, so that index
 * must be valid before they are called.
 */
#include "menu/customization/CustomizationHatController.h"

#include "data/MoneyData.h"
#include "data/SaveData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "menu/customization/DressModels.h"

namespace vantry {

namespace Quillmarsh::Menu::Customization {

// The parent of the hat models has to be found before HideAll can use it, and the base step comes
// last because it already shows the worn hat.
void CustomizationHatController::Start() {
    FindTuskTransform();
    DressModels::HideAll(*tuskTransform);
    CustomizationDressController::Start();
}

void CustomizationHatController::FindTuskTransform() {
    // A transform set in the scene, or found by an earlier call, is kept.
    if (tuskTransform) return;
    if (engine::SceneObject* husks =
            dressTransform->GetSceneObject().FindChild(DressModels::kHusksName)) {
        tuskTransform = &husks->GetTransform();
    }
}

bool CustomizationHatController::IsBought(int hatNum) const {
    return data->tusks[static_cast<std::size_t>(hatNum)].bought;
}

void CustomizationHatController::InstantiateDress(int hatNum) {
    FindTuskTransform();
    // Show leaves the other models alone, so without this step the previous hat would stay visible
    // under the new one.
    DressModels::HideAll(*tuskTransform);
    DressModels::Show(*tuskTransform, data->tusks[static_cast<std::size_t>(hatNum)]);
}

void CustomizationHatController::SetInitialDress() {
    currentIndexDress = ChangeDress(data->tuskCurrentIndex);
}

void CustomizationHatController::BuyDress() {
    if (!CheckIfPlayerHasMoneyForBuying()) return;
    moneyData->SetMoney(moneyData->Money() - GetDressPrice());
    // Set before ChangeDress, which then finds the hat owned, hides the buy button and makes it
    // the hat worn. With 100 coins and a price of 60, 40 are left and the save that follows
    // includes the new hat.
    data->tusks[static_cast<std::size_t>(currentIndexDress)].bought = true;
    buyDressButton->GetSceneObject().SetActive(false);
    ChangeDress(currentIndexDress);
    saveData->Save();
    Bought.Raise();
}

bool CustomizationHatController::CheckIfPlayerHasMoneyForBuying() const {
    return moneyData->Money() >= GetDressPrice();
}

int CustomizationHatController::GetDressPrice() const {
    return data->tusks[static_cast<std::size_t>(currentIndexDress)].price;
}

void CustomizationHatController::SetDressAsCurrent(int dressNumber, bool dressBought) {
    if (dressBought) data->tuskCurrentIndex = dressNumber;
}

int CustomizationHatController::GetDressArrayLength() const {
    return static_cast<int>(data->tusks.size());
}

}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
