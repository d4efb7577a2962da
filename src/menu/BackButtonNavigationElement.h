#pragma once

#include "engine/core/Object.h"
#include "menu/NavigationElement.h"

namespace vantry {

// A screen with a back button: the button returns to the screen below this one on the back
// stack (NavigationController::BackMenuElement).
class BackButtonNavigationElement : public NavigationElement {
public:
    // Scene data.
    engine::Ref<engine::Button> backButton;

    // Opens as any screen, then makes the back button's one click handler "go back".
    void Open() override;
};

}  // namespace vantry
