#include "menu/BackButtonNavigationElement.h"

#include "engine/ui/Button.h"
#include "menu/NavigationController.h"

namespace vantry {

void BackButtonNavigationElement::Open() {
    NavigationElement::Open();
    backButton->onClick.RemoveAllListeners();
    backButton->onClick.AddListener([] {
        // Null when there is no screen to return to: then Back stays where it is.
        if (engine::Ref<NavigationElement> previous = NavigationController::BackMenuElement()) {
            previous->Open();
        }
    });
}

}  // namespace vantry
