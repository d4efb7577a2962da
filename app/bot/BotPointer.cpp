/*
 * Turns the bot's taps and joystick drags into pointer events on the user interface's event
 * system. A tap lays out the screen, takes the middle of the button's rectangle, checks by raycast
 * that the button lies there, then sends down and up in one call. The stick calls share a held
 * flag and the last position, which pair each press with one lift.
 */
#include "bot/BotPointer.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace vantry::bot {

engine::Vector2 BotPointer::CentreOf(engine::SceneObject& object) {
    engine::UiSystem::Get().UpdateLayout();
    return engine::RectTransform::Require(object).ScreenRect().Center();
}

bool BotPointer::HitsObject(const engine::Vector2& screen, const engine::SceneObject& object) {
    const engine::Graphic* hit = engine::UiSystem::Get().Raycast(screen);
    // The raycast may hit a child, such as a button's label, so the walk climbs the parents; no
    // hit gives false.
    for (const engine::SceneObject* o = hit ? &hit->GetSceneObject() : nullptr; o;
         o = o->Parent()) {
        if (o == &object) return true;
    }
    return false;
}

bool BotPointer::Tap(engine::Button& button) {
    if (!button.IsActiveAndEnabled() || !button.IsInteractable()) return false;
    engine::SceneObject& object = button.GetSceneObject();
    const engine::Vector2 at = CentreOf(object);
    if (!HitsObject(at, object)) return false;
    engine::EventSystem& events = engine::UiSystem::Get().Events();
    events.PointerDown(kTapFinger, at);
    events.PointerUp(kTapFinger, at);
    return true;
}

void BotPointer::StickDown(const engine::Vector2& screen) {
    // A stick still held is lifted first, so the same finger is not pressed twice in a row.
    if (stickHeld_) StickUp();
    engine::UiSystem::Get().Events().PointerDown(kStickFinger, screen);
    stickHeld_ = true;
    stickPressedAt_ = stickAt_ = screen;
}

void BotPointer::StickMove(const engine::Vector2& screen) {
    if (!stickHeld_) return;
    engine::UiSystem::Get().Events().PointerMove(kStickFinger, screen);
    stickAt_ = screen;
}

void BotPointer::StickUp() {
    if (!stickHeld_) return;
    engine::UiSystem::Get().Events().PointerUp(kStickFinger, stickAt_);
    stickHeld_ = false;
}

}  // namespace vantry::bot
