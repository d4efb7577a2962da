#include "menu/NavigationElement.h"

#include "engine/ui/Button.h"
#include "menu/NavigationController.h"

namespace vantry {

void NavigationElement::Awake() {
    for (const engine::Ref<engine::Button>& button : openButtons) {
        button->onClick.AddListener([this] { Open(); });
    }
}

void NavigationElement::Open() {
    if (closeAllOtherWindows) {
        // This screen is closed too when it was open, so reopening it is announced as a close
        // and an open.
        NavigationController::CloseAllNavigationElements();
        NavigationController::SetActiveNavigationElement(this);
    }
    element->SetActive(true);
    // By index: a screen opened here may not change this list, but stay safe if it does.
    for (std::size_t i = 0; i < otherNavigationElementsToOpen.size(); ++i) {
        otherNavigationElementsToOpen[i]->Open();
    }
    ElementOpened.Raise();
}

void NavigationElement::Close() {
    const bool wasOpen = element->ActiveInHierarchy();
    element->SetActive(false);
    if (wasOpen) ElementClosed.Raise();
}

}  // namespace vantry
