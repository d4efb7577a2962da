/*
 * Funnels pointer clicks and Submit into onClick, dropping both while MayInteract says no.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (!MayInteract()) return;
    onClick.Invoke();
}

void Button::OnSubmit() {
    if (!MayInteract()) return;
    onClick.Invoke();
}

}  // namespace engine
