#include "data/UpgradeSaveData.h"

#include "data/GameData.h"
#include "menu/UpgradeData.h"

namespace Quillmarsh::Data {

UpgradeData& UpgradeSaveData::Data() {
    return *GameData::Instance()->upgradeData;
}

void UpgradeSaveData::Save() {
    const UpgradeData& data = Data();
    currentUpgradeLevel.assign(static_cast<std::size_t>(data.Count()), 0);
    for (int i = 0; i < data.Count(); ++i) {
        currentUpgradeLevel[static_cast<std::size_t>(i)] = data[i].CurrentUpgradeLevel();
    }
}

void UpgradeSaveData::Load() {
    UpgradeData& data = Data();
    for (int i = 0; i < data.Count(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        data[i].SetCurrentUpgradeLevel(
            index < currentUpgradeLevel.size() ? currentUpgradeLevel[index] : 0);
    }
}

void UpgradeSaveData::LoadDefault() {
    for (UpgradeData::UpgradeInfo& info : Data())
        info.SetCurrentUpgradeLevel(0);
}

}  // namespace Quillmarsh::Data
