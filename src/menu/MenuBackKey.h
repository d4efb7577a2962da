#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace vantry {

// The back key of the menu ("Cancel": Esc, a pad's B, a phone's back button). It does what the
// player would tap: the close button of the topmost open overlay (a question, the upgrade shop,
// the prize window), else the back button of the screen on top of the back stack, else (on the
// start screen, which has no back button) `lastButton` (the main screen's Quit). A button only
// counts when a pointer could press it now: while a dialog of its own covers the menu (the
// consent question), the key does nothing here. Works while the game is paused.
class MenuBackKey : public engine::Behaviour {
public:
    // Scene data: the close buttons of overlays that are not on the back stack, topmost first.
    std::vector<engine::Ref<engine::Button>> overlayCloseButtons;
    // Pressed when there is nothing to go back to; may be missing (a build with no Quit).
    engine::Ref<engine::Button> lastButton;

    // What one press of the key does.
    void GoBack();

protected:
    void Update() override;
};

}  // namespace vantry
