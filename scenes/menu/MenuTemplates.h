#pragma once

#include "engine/core/Template.h"

namespace vantry::scenes {

inline constexpr const char* kUpgradeRowTemplate = "UpgradeRow";
inline constexpr const char* kUpgradeLevelMarkerTemplate = "UpgradeLevelMarker";

// One level marker of an upgrade row: a dark square with a lit child "Enabled" (inactive until
// the level is bought).
engine::ObjectTemplate RegisterUpgradeLevelMarkerTemplate(engine::TemplateRegistry& registry);

// One card of the upgrade shop with its UpgradeElement: picture, title, description, the row of
// level markers (made from the marker template, registered here too when missing), price and
// buy button.
engine::ObjectTemplate RegisterUpgradeRowTemplate(engine::TemplateRegistry& registry);

}  // namespace vantry::scenes
