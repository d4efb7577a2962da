#pragma once

#include <climits>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

namespace vantry {

// The upgrade catalogue and the level bought of each upgrade: a data asset read from
// assets/upgrades/catalogue.json (UpgradeCatalogue). The levels are the run's live state, stored
// by the upgrade save record.
class UpgradeData : public engine::Asset {
public:
    // One upgrade of the shop. The fields are the asset's edited data; game code reads them
    // through the properties.
    class UpgradeInfo {
    public:
        engine::Ref<engine::Sprite> elementSprite;
        int maxUpgradeLevel = 0;      // highest level that can be bought
        int currentUpgradeLevel = 0;  // levels bought so far
        int startPrice = 0;           // coins for the first level
        std::string name;             // lookup key and localization key of the title
        std::string description;      // localization key of the description

        engine::Ref<engine::Sprite> Sprite() const { return elementSprite; }
        int MaxUpgradeLevel() const { return maxUpgradeLevel; }
        int CurrentUpgradeLevel() const { return currentUpgradeLevel; }
        void SetCurrentUpgradeLevel(int level) { currentUpgradeLevel = level; }
        const std::string& Name() const { return name; }
        const std::string& Description() const { return description; }
        // Coins for the next level: startPrice × (level + 1). The maximum is not considered.
        // Saturates at INT_MAX, so a dear catalogue never quotes a negative price.
        int Price() const {
            const long long price =
                static_cast<long long>(startPrice) * (currentUpgradeLevel + 1LL);
            return price > INT_MAX ? INT_MAX : static_cast<int>(price);
        }
    };

    std::vector<UpgradeInfo> elements;  // in display order

    // `index` must be in [0, Count()).
    UpgradeInfo& operator[](int index) { return elements.at(static_cast<std::size_t>(index)); }
    const UpgradeInfo& operator[](int index) const {
        return elements.at(static_cast<std::size_t>(index));
    }
    int Count() const { return static_cast<int>(elements.size()); }

    auto begin() { return elements.begin(); }
    auto end() { return elements.end(); }
    auto begin() const { return elements.begin(); }
    auto end() const { return elements.end(); }

    // The first element whose name equals `name` exactly (case-sensitive), or null.
    UpgradeInfo* GetUpgradeByName(std::string_view name);
    const UpgradeInfo* GetUpgradeByName(std::string_view name) const;
};

}  // namespace vantry
