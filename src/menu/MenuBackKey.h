#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

// The back key of the menu ("Cancel": Esc, a pad's B, a phone's back button). It does what the
// player would tap: the close button of the topmost open overlay (the upgrade shop, the prize
// window), else the back button of the screen on top of the back stack. On the start screen,
// which has no back button, it does nothing. Works while the game is paused.
class MenuBackKey : public engine::Behaviour {
public:
    // Scene data: the close buttons of overlays that are not on the back stack, topmost first.
    // An overlay counts as open while its close button is active in the hierarchy.
    std::vector<engine::Ref<engine::Button>> overlayCloseButtons;

    // What one press of the key does.
    void GoBack();

protected:
    void Update() override;
};
