/*
 * Steers the main menu with at most one successful tap per call: Find caches the mission row and
 * its screen, then Answer taps the mission's button or, while that is not showing, one that opens
 * its screen.
 */
#include "bot/MenuPilot.h"

#include "bot/BotPointer.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/levels/LevelController.h"
#include "menu/NavigationElement.h"

namespace vantry::bot {

bool MenuPilot::Find() {
    row_ = engine::FindObjectOfType<LevelController>();
    // May be null even in the menu; Answer then relies on the row's playButton alone.
    screen_ = row_ ? row_->GetComponent<NavigationElement>() : nullptr;
    return InMenu();
}

MenuPilot::Step MenuPilot::Answer(int index) {
    if (!row_ || index < 0 || index >= static_cast<int>(row_->startLevelButtons.size())) {
        return Step::Waiting;
    }
    engine::Button* mission = row_->startLevelButtons[static_cast<std::size_t>(index)].Get();
    if (mission && mission->IsActiveAndEnabled()) {
        // Tested before tapping, so a locked mission is not mistaken for Waiting.
        if (!mission->IsInteractable()) return Step::Locked;
        return BotPointer::Tap(*mission) ? Step::Started : Step::Waiting;
    }
    // The screen with the row is closed: whichever of its open buttons shows opens it.
    if (screen_) {
        for (const engine::Ref<engine::Button>& open : screen_->openButtons) {
            // A failed tap moves on to the next button.
            if (open && open->IsActiveAndEnabled() && BotPointer::Tap(*open)) return Step::Tapped;
        }
    }
    if (row_->playButton && row_->playButton->IsActiveAndEnabled() &&
        BotPointer::Tap(*row_->playButton)) {
        return Step::Tapped;
    }
    return Step::Waiting;
}

}  // namespace vantry::bot
