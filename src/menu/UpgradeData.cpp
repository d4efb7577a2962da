/*
 * Finds catalogue entries by name with a linear search over the elements.
 */
#include "menu/UpgradeData.h"

#include <algorithm>

namespace vantry {

UpgradeData::UpgradeInfo* UpgradeData::GetUpgradeByName(std::string_view name) {
    auto it = std::find_if(elements.begin(), elements.end(),
                           [&](const UpgradeInfo& info) { return info.name == name; });
    return it == elements.end() ? nullptr : &*it;
}

const UpgradeData::UpgradeInfo* UpgradeData::GetUpgradeByName(std::string_view name) const {
    // Casting const away lets both overloads share one search, which only reads; the result
    // becomes const again.
    return const_cast<UpgradeData*>(this)->GetUpgradeByName(name);
}

}  // namespace vantry
