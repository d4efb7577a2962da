/*
 * Keeps the list of screens and the back stack that NavigationElement works on when it opens. Both
 * are static, so Awake must empty them before it opens the start screen, or entries of an earlier
 * menu would remain.
 */
#include "menu/NavigationController.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "menu/NavigationElement.h"

namespace vantry {

void NavigationController::Awake() {
    allNavigationElements.clear();
    std::vector<NavigationElement*> found;
    GetSceneObject().GetScene()->FindObjectsOfType(found, false);
    for (NavigationElement* e : found)
        allNavigationElements.emplace_back(e);
    elementCallStack.clear();
    // Comes after the list is filled, because opening a screen may close all those listed and push
    // itself on the stack.
    startElement->Open();
}

void NavigationController::CloseAllNavigationElements() {
    // By index over a copy: a screen's ElementClosed handler may open another screen.
    const std::vector<engine::Ref<NavigationElement>> screens = allNavigationElements;
    for (const engine::Ref<NavigationElement>& screen : screens) {
        if (screen) screen->Close();
    }
}

void NavigationController::SetActiveNavigationElement(NavigationElement* navigationElement) {
    // Looks at the top alone, so a screen further down can be pushed again.
    if (!elementCallStack.empty() && elementCallStack.back() == navigationElement) return;
    elementCallStack.emplace_back(navigationElement);
}

engine::Ref<NavigationElement> NavigationController::BackMenuElement() {
    // From [main, shop] this drops shop and returns main; opening it is left to the caller.
    if (elementCallStack.size() < 2) return nullptr;
    elementCallStack.pop_back();
    return elementCallStack.back();
}

engine::Ref<NavigationElement> NavigationController::Top() {
    return elementCallStack.empty() ? nullptr : elementCallStack.back();
}

}  // namespace vantry
