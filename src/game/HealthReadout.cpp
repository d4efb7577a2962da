/*
 * Compares the hero's rounded life and maximum with the last pair shown on every LateUpdate; the
 * starting pair of -1 forces the first write.
 */
#include "game/HealthReadout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Text.h"
#include "game/HUDController.h"
#include "world/Player.h"

namespace vantry {

void HealthReadout::LateUpdate() {
    if (!hud || !hud->player || !valueText) return;
    const Player& player = *hud->player;
    // A scratch of life left still shows as 1, so 0 means dead.
    const int life = static_cast<int>(std::max(0.0f, std::ceil(player.Health() - 1e-3f)));
    // The maximum rounds to the nearest whole number while life rounds up: 6.2 of 10.4 reads 7/10.
    const int max = static_cast<int>(std::lround(player.MaxHealth()));
    if (life == shownLife_ && max == shownMax_) return;
    shownLife_ = life;
    shownMax_ = max;
    valueText->SetText(std::to_string(life) + "/" + std::to_string(max));
}

}  // namespace vantry
