#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
}

namespace vantry {

// One screen of the menu: shows or hides one panel, is opened by any number of buttons and can
// open further screens along with itself. The screen counts as open while its panel is active in
// the hierarchy. Put it on an object that stays active (not on the panel itself), so its buttons
// are wired when the menu is created.
class NavigationElement : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::SceneObject> element;  // the panel
    // Opened together with this screen, in this order, after its panel is shown.
    std::vector<engine::Ref<NavigationElement>> otherNavigationElementsToOpen;
    std::vector<engine::Ref<engine::Button>> openButtons;
    // Opening first closes every screen and pushes this one on the back stack.
    bool closeAllOtherWindows = false;

    // Raised at the end of every opening.
    engine::Event<> ElementOpened;
    // Raised when an open screen is closed.
    engine::Event<> ElementClosed;

    virtual void Open();
    // Hides the panel; raises ElementClosed only when it was active in the hierarchy.
    void Close();
    bool IsOpen() const { return element && element->ActiveInHierarchy(); }

protected:
    // Each open button opens this screen, on every click (also when it is open already).
    void Awake() override;
};

}  // namespace vantry
