#pragma once

#include "engine/core/Math.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace vantry::bot {

// The bot's fingers on the screen: presses go through the user interface's pointer dispatch,
// exactly as a touch would, so a button covered by a window or an advert is not clicked. Screen
// pixels, origin at the lower-left corner.
class BotPointer {
public:
    // The finger that taps buttons and the one that holds the joystick.
    static constexpr int kTapFinger = 1;
    static constexpr int kStickFinger = 2;

    // Taps the middle of `button` (down and up) when it is active, interactable and the topmost
    // thing there. Returns whether it tapped.
    static bool Tap(engine::Button& button);
    // The pixel under the middle of `object`'s rect, laid out now.
    static engine::Vector2 CentreOf(engine::SceneObject& object);
    // Whether a tap at `screen` lands on `object` or one of its children.
    static bool HitsObject(const engine::Vector2& screen, const engine::SceneObject& object);

    // The joystick finger: down at `screen`, dragged, lifted. Moves and lifts of a finger that
    // is not down do nothing.
    void StickDown(const engine::Vector2& screen);
    void StickMove(const engine::Vector2& screen);
    void StickUp();
    bool StickHeld() const { return stickHeld_; }
    engine::Vector2 StickPressedAt() const { return stickPressedAt_; }

private:
    bool stickHeld_ = false;
    engine::Vector2 stickPressedAt_{0.0f};
    engine::Vector2 stickAt_{0.0f};
};

}  // namespace vantry::bot
