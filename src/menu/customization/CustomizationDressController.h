#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "menu/customization/CustomizationData.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace vantry {

class MoneyData;
class NavigationElement;
class SaveData;

namespace Quillmarsh::Menu::Customization {

// The item shop the hat shop is built on: the left and right buttons browse the items on the
// menu's model; an owned item is worn as soon as it is shown, an item not owned is a preview with
// its price and a buy button, pressable while the coins cover the price. The save file is written
// after a purchase and when the screen closes, which also takes a preview off. A kind of item
// answers the operations below.
//
// Put a shop on the screen's panel: its before-first-frame step runs when the panel is first
// shown.
class CustomizationDressController : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::Transform> dressTransform;        // the model's item mount
    engine::Ref<NavigationElement> customizationElement;  // closing it saves
    engine::Ref<engine::Button> rightButtonChangeDress;
    engine::Ref<engine::Button> leftButtonChangeDress;
    engine::Ref<engine::Button> buyDressButton;
    engine::Ref<engine::Text> dressPriceText;

    // Taken before the first frame.
    engine::Ref<CustomizationData> data;
    engine::Ref<MoneyData> moneyData;
    engine::Ref<SaveData> saveData;

    // Raised after an item is bought.
    engine::Event<> Bought;

    int currentIndexDress = 0;  // the item shown

    // Shows the current item again (after a change of the coin count).
    void RedrawItems();
    // When the screen closes: the item worn is shown again if a preview was, and the save
    // file is written.
    void SaveOnClose();

    // Whether item `dressNumber` is owned.
    virtual bool IsBought(int dressNumber) const = 0;
    // Shows item `dressNumber` on the model.
    virtual void InstantiateDress(int dressNumber) = 0;
    // Shows the item worn, when the shop starts.
    virtual void SetInitialDress() = 0;
    // Buys the item shown when the coins cover its price; else does nothing.
    virtual void BuyDress() = 0;
    // The coins cover the price of the item shown.
    virtual bool CheckIfPlayerHasMoneyForBuying() const = 0;
    // The price of the item shown, in coins.
    virtual int GetDressPrice() const = 0;
    // Wears item `dressNumber` when `dressBought`.
    virtual void SetDressAsCurrent(int dressNumber, bool dressBought) = 0;
    virtual int GetDressArrayLength() const = 0;

protected:
    // Takes the data, wires the browse buttons, shows the item worn, then follows the coin count
    // and the screen's closing.
    void Start() override;
    void OnDestroy() override;

    // Shows item `dressNumber` (wrapped into the catalogue) and returns the index shown: the
    // model, the price, the buy button (shown when not owned, pressable when affordable, its one
    // click handler buying this item). An owned item becomes the one worn.
    int ChangeDress(int dressNumber);

private:
    bool subscribed = false;
};

}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
