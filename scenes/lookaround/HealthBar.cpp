/*
 * Shows the player's health as an image's fill, listening for changes while enabled.
 */
#include "scenes/lookaround/HealthBar.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "world/Player.h"

namespace vantry {

void HealthBar::Start() {
    Refresh();
}

void HealthBar::OnEnable() {
    // The flag keeps a second enable from subscribing twice.
    if (!player || subscribed_) return;
    player->HealthChanged.Subscribe(this, &HealthBar::Refresh);
    subscribed_ = true;
}

void HealthBar::OnDisable() {
    if (player && subscribed_) player->HealthChanged.Unsubscribe(this, &HealthBar::Refresh);
    subscribed_ = false;
}

void HealthBar::Refresh() {
    if (!fill || !player) return;
    const float maximum = player->MaxHealth();
    // A maximum of zero shows an empty bar instead of dividing by zero; 120 of 100 shows a full
    // one.
    fill->SetFillAmount(maximum > 0.0f ? std::clamp(player->Health() / maximum, 0.0f, 1.0f) : 0.0f);
}

}  // namespace vantry
