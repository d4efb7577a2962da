/*
 * Turns the Cancel key into a press of one on-screen button, by invoking that button's own click
 * event, so key and pointer run the same handlers. GoBack tries the overlays first, then the top
 * screen's back button, then `lastButton`.
 */
#include "menu/MenuBackKey.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "menu/BackButtonNavigationElement.h"
#include "menu/NavigationController.h"

namespace vantry {

namespace {
// A button the player could press now, by pointer as by key.
bool Pressable(const engine::Ref<engine::Button>& button) {
    return button && engine::EventSystem::Current().IsReachable(*button);
}

bool Press(const engine::Ref<engine::Button>& button) {
    if (!Pressable(button)) return false;
    button->onClick.Invoke();
    return true;
}
}  // namespace

void MenuBackKey::Update() {
    if (engine::Input::GetButtonDown(engine::InputNames::Cancel)) GoBack();
}

void MenuBackKey::GoBack() {
    // Stops at the first button that could be pressed, so one key press closes one overlay.
    for (const engine::Ref<engine::Button>& close : overlayCloseButtons) {
        if (Press(close)) return;
    }
    auto screen = engine::RefCast<BackButtonNavigationElement>(NavigationController::Top());
    // A back button that is covered still ends the search: falling through to `lastButton` would
    // quit from a deeper screen.
    if (screen && screen->backButton) {
        Press(screen->backButton);
        return;
    }
    Press(lastButton);
}

}  // namespace vantry
