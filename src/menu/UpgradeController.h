#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "menu/UpgradeData.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace vantry {

class GameTimeController;
class MoneyData;
class RewardVideoButton;
class SaveData;

// The upgrade shop: a panel with one row (UpgradeElement) per upgrade of the catalogue. The game
// is paused while the panel is open. The rows are rebuilt when the panel opens, after every
// change of the coin count and after every purchase while it is open. Its rewarded video pays
// 40 coins, which reach the save file with the next save.
class UpgradeController : public engine::Behaviour {
public:
    // Scene data.
    engine::ObjectTemplate upgradePrefab;  // one row; carries an UpgradeElement
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::SceneObject> upgradeGameobject;  // the panel
    engine::Ref<engine::Button> openButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<RewardVideoButton> reward;
    engine::Ref<GameTimeController> time;

    // Taken before the first frame.
    engine::Ref<UpgradeData> data;
    engine::Color moneyTextColor;
    // The rows made by the last fill.
    std::vector<engine::Ref<engine::SceneObject>> upgradesElementList;

    // Shared by every shop; each sets them again from GameData before its first frame.
    inline static engine::Ref<SaveData> saveData;
    inline static engine::Ref<MoneyData> moneyData;
    // Raised after every purchase.
    inline static engine::Event<> Upgraded;

    // Rebuilds the rows, only while the panel is open. Old rows go at the end of the frame, so
    // a row's own click may ask for this.
    void FillContainerWithData();

    // The coins drop by `price` (MoneyChanged), then Upgraded is raised.
    static void Buy(int price);
    // Writes the save file.
    static void Save();
    // The coins cover the next level's price (the maximum level is not considered).
    static bool CanPlayerBuyUpgrade(const UpgradeData::UpgradeInfo& info);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The coin count, with a green flash while the text is shown.
    void ChangeMoneyText();

    bool subscribed = false;
};

}  // namespace vantry
