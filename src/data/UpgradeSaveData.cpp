#include "data/UpgradeSaveData.h"

#include <algorithm>

#include "data/GameData.h"
#include "engine/platform/Log.h"
#include "menu/UpgradeData.h"

namespace vantry {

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
        UpgradeData::UpgradeInfo& info = data[i];
        const int stored = index < currentUpgradeLevel.size() ? currentUpgradeLevel[index] : 0;
        // A level the catalogue does not have (it was changed since, or the file edited) would
        // make prices and statistics nonsense: the nearest level it has.
        const int level = std::clamp(stored, 0, std::max(info.MaxUpgradeLevel(), 0));
        if (level != stored) {
            engine::Log::Warning("save file: upgrade '{}' at level {}, outside 0 to {}; using {}",
                                 info.name, stored, info.MaxUpgradeLevel(), level);
        }
        info.SetCurrentUpgradeLevel(level);
    }
}

void UpgradeSaveData::LoadDefault() {
    for (UpgradeData::UpgradeInfo& info : Data())
        info.SetCurrentUpgradeLevel(0);
}

}  // namespace Quillmarsh::Data

}  // namespace vantry
