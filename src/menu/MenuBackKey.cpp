#include "menu/MenuBackKey.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "menu/BackButtonNavigationElement.h"
#include "menu/NavigationController.h"

namespace {
// A button the player could press now.
bool Pressable(const engine::Ref<engine::Button>& button) {
    return button && button->IsActiveAndEnabled() && button->IsInteractable();
}
}  // namespace

void MenuBackKey::Update() {
    if (engine::Input::GetButtonDown(engine::InputNames::Cancel)) GoBack();
}

void MenuBackKey::GoBack() {
    for (const engine::Ref<engine::Button>& close : overlayCloseButtons) {
        if (Pressable(close)) {
            close->onClick.Invoke();
            return;
        }
    }
    auto screen = engine::RefCast<BackButtonNavigationElement>(NavigationController::Top());
    if (screen && Pressable(screen->backButton)) screen->backButton->onClick.Invoke();
}
