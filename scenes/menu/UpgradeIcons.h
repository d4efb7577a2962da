#pragma once

namespace vantry {

class UpgradeData;

}  // namespace vantry
namespace engine {
class UiTextures;
}

namespace vantry::scenes {

// The pictures of the upgrade shop, drawn in code so the game ships no image files. For every
// texture that the catalogue's sprites name and `textures` does not hold yet, adds one large
// enough for every rect naming it, with each upgrade's icon painted in its sprite's rect: a
// heart for life, a clock for jetpack time, a pig's snout for the attack, green and yellow
// bottles for speed and the score multiplier, a plain disc for any other name. The textures are
// painted when the shop first shows them. Textures already there are left alone.
void AddUpgradeIcons(const UpgradeData& upgrades, engine::UiTextures& textures);

}  // namespace vantry::scenes
