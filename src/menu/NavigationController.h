#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace vantry {

class NavigationElement;

// Owns the menu's back stack. When it is created it finds every screen of its scene, starts an
// empty stack and opens the start screen, so every load of the menu begins there.
//
// The stack and the screen list are class-wide: a newly created controller replaces both.
class NavigationController : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<NavigationElement> startElement;

    // Every screen whose object was active when the newest controller was created.
    inline static std::vector<engine::Ref<NavigationElement>> allNavigationElements;
    // The back stack; back() is the top, the screen most recently pushed.
    inline static std::vector<engine::Ref<NavigationElement>> elementCallStack;

    // Close on every screen, in list order.
    static void CloseAllNavigationElements();
    // Pushes `navigationElement`, unless it is on top already: returning to a screen through
    // Back opens (and so pushes) it again, and without this it would stand twice, so that a
    // later Back from it would return to itself instead of the screen below.
    static void SetActiveNavigationElement(NavigationElement* navigationElement);
    // Removes the top and returns the new top, which stays on the stack. With fewer than two
    // screens there is nothing to return to: the stack is left as it is and null comes back.
    static engine::Ref<NavigationElement> BackMenuElement();
    // The top of the stack, or null when it is empty.
    static engine::Ref<NavigationElement> Top();

protected:
    void Awake() override;
};

}  // namespace vantry
