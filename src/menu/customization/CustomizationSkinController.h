#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "menu/customization/CustomizationData.h"

namespace engine {
class Button;
class Material;
class Text;
class Transform;
}  // namespace engine

namespace vantry {

class MoneyData;
class NavigationElement;
class SaveData;

namespace Quillmarsh::Menu::Customization {

// The skin shop of the menu: the left and right buttons browse the skins on the menu's model. An
// owned skin is worn as soon as it is shown; a skin not owned is only a preview, with its price
// and a buy button that can be pressed while the coins cover the price. Buying takes the price,
// wears the skin and writes the save file; closing the screen writes it too
// and takes a preview off.
//
// Put it on the screen's panel: its before-first-frame step runs when the panel is first shown.
class CustomizationSkinController : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::Transform> playerModelTransform;  // carries a skinned mesh renderer
    engine::Ref<NavigationElement> customizationElement;  // closing it saves
    engine::Ref<engine::Button> rightButtonChangeSkin;
    engine::Ref<engine::Button> leftButtonChangeSkin;
    engine::Ref<engine::Button> buySkinButton;
    engine::Ref<engine::Text> priceText;

    // Taken before the first frame.
    engine::Ref<CustomizationData> data;
    engine::Ref<MoneyData> moneyData;
    engine::Ref<SaveData> saveData;
    // The model renderer's own first material (a copy only it uses), where the preview goes.
    std::shared_ptr<engine::Material> playerSkinMaterial;
    int currentIndexSkin = 0;  // the skin shown

    // Raised after a skin is bought.
    engine::Event<> Bought;

    // Shows skin `skinNum` (wrapped into the catalogue) and returns the index shown: the preview
    // texture, the price, the buy button (shown when not owned, pressable when affordable, its
    // one click handler buying this skin). An owned skin becomes the one worn.
    int ChangeSkin(int skinNum);
    // Buys the skin shown when the coins cover its price; else does nothing.
    void BuySkin();
    // The coins cover the price of the skin shown.
    bool CheckIfPlayerHasMoneyForBuying() const;
    // Shows the current skin again (after a change of the coin count).
    void RedrawItems();
    // When the screen closes: the skin worn is shown again if a preview was, and the save file
    // is written.
    void SaveOnExit();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool subscribed = false;
};

}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
