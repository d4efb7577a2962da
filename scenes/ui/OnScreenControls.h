#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
class OnScreenButton;
class OnScreenJoystick;
}  // namespace engine

namespace vantry {

class JoystickTouchArea;

}  // namespace vantry

namespace vantry::scenes::ui {

// The touch controls of a mission's head-up display.
struct OnScreenControls {
    engine::Ref<engine::SceneObject> panel;  // holds them all; shown only while touch is in use
    engine::Ref<JoystickTouchArea> touchArea;
    engine::Ref<engine::OnScreenJoystick> joystick;  // on the knob
    engine::Ref<engine::SceneObject> knob;
    engine::Ref<engine::SceneObject> background;
    engine::Ref<engine::OnScreenButton> attack;  // holds "Fire1"
    engine::Ref<engine::OnScreenButton> jump;    // holds "Jump"
};

// Adds the touch controls to `canvas` (a 1920×1080 layout), in a panel shown only while touch is
// the device in use: the lower-left part of the screen is the joystick's touch area, with the
// stick resting at (380, 380) until a thumb comes down; attack and jump buttons sit at the lower
// right corner. Build them before the rest of the display, so that everything made later is in
// front of them and takes its own touches.
OnScreenControls BuildOnScreenControls(engine::SceneObject& canvas);

// A square on-screen button of `size` centred at `centre` from `anchor` of `parent`, labelled
// with the text of `labelKey`, that holds `virtualButton` while pressed.
engine::OnScreenButton& MakeHeldButton(engine::SceneObject& parent, const std::string& name,
                                       const engine::Vector2& anchor, const engine::Vector2& centre,
                                       float size, std::string_view virtualButton,
                                       const std::string& labelKey);

// Makes `button` hold "Flying" while pressed (the jetpack's fly button).
void HoldFlyingWhilePressed(engine::SceneObject& button);

}  // namespace vantry::scenes::ui
