#pragma once

#include "engine/core/Object.h"
#include "utils/Singleton.h"

namespace vantry {

class UpgradeData;
namespace Quillmarsh::Menu::Customization {
class CustomizationData;
}
class MoneyData;
class LevelData;
class SaveData;

// The scene singleton through which every part of the game reaches the run's data assets.
// Its references are scene data; it has no behaviour of its own.
class GameData : public Singleton<GameData> {
public:
    engine::Ref<UpgradeData> upgradeData;
    engine::Ref<Quillmarsh::Menu::Customization::CustomizationData> customiztionData;
    engine::Ref<MoneyData> moneyData;
    engine::Ref<LevelData> levelData;
    engine::Ref<SaveData> saveData;
};

}  // namespace vantry
