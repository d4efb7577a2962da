#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "menu/UpgradeData.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace vantry {

class UpgradeController;

// One row of the upgrade shop: the upgrade's picture, localized title and description, one
// marker per level (lit for the levels bought), the next level's price and the buy button.
class UpgradeElement : public engine::Behaviour {
public:
    // Scene data (the row template).
    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descriptionText;
    // Has a HorizontalLayoutGroup that places the markers.
    engine::Ref<engine::Transform> indicatorContainer;
    // One level marker, with a child "Enabled" shown for a bought level.
    engine::ObjectTemplate indicatorPrefab;

    // The markers made by the last setup.
    std::vector<engine::Ref<engine::SceneObject>> indicatorElements;
    // The upgrade shown: an entry of the catalogue asset, which lives for the whole run.
    UpgradeData::UpgradeInfo* element = nullptr;
    engine::Ref<UpgradeController> upgradeControllerRef;

    // Fills the row from `info`; the buy button then buys its next level and rebuilds the shop.
    void SetupUpgrade(UpgradeData::UpgradeInfo& info);
    // Buys the next level of `info` when it is below the maximum and the coins cover the price:
    // the level rises, the coins drop (MoneyChanged, Upgraded) and the save file is written.
    // Otherwise nothing changes.
    void ApplyUpgrade(UpgradeData::UpgradeInfo& info);

private:
    void SetUpgradeName(const std::string& upgradeName);
    void SetUpgradeDescription(const std::string& description);
    // The button is pressable when the coins cover `price`, even at the maximum level.
    void SetPriceForUpgrade(int price);
    void SetAvatar(const engine::Ref<engine::Sprite>& sprite);
    void SetIndicator(int activatedElements, int allElements);
    // One frame later, has the markers' row laid out anew.
    engine::Routine KostilFillIndicator();
};

}  // namespace vantry
