#pragma once

namespace engine {
class SceneObject;
}

namespace vantry {

class GameMessage;
class GameTimeController;

}  // namespace vantry

namespace vantry::scenes::ui {

// The message window of mission descriptions, tutorial steps and the menu's notices: a modal
// screen (a shade keeps the pointer and the keys from what is behind) with the message, a short
// line under it, OK (Enter, A: the focus lands there when it opens) and a corner X (the back
// key, Esc or B, presses it); with `guide`, the info character at the lower left that tells the
// mission's story. Build it after the screens it covers on `canvas` (a 1920×1080 layout); it
// starts hidden.
GameMessage& BuildMessageWindow(engine::SceneObject& canvas, GameTimeController& time,
                                bool guide = true);

}  // namespace vantry::scenes::ui
