/*
 * Enters itself among UiSystem's modals when enabled and leaves them when disabled.
 */
#include "engine/ui/ModalScreen.h"

#include "engine/ui/UiSystem.h"

namespace engine {

void ModalScreen::OnEnable() {
    UiSystem::Get().AddModal(*this);
}

void ModalScreen::OnDisable() {
    UiSystem::Get().RemoveModal(*this);
}

}  // namespace engine
