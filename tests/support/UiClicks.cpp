/*
 * Sends a button's press and release to the event system at the centre of its laid-out rectangle,
 * under one pointer number, leaving it to the dispatch what is hit.
 */
#include "support/UiClicks.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace vantry::test {

void ClickButton(const engine::Button& button, int pointer) {
    engine::UiSystem& ui = engine::UiSystem::Get();
    ui.UpdateLayout();
    const engine::Vector2 at =
        engine::RectTransform::Require(button.GetSceneObject()).ScreenRect().Center();
    ui.Events().PointerDown(pointer, at);
    ui.Events().PointerUp(pointer, at);
}

}  // namespace vantry::test
