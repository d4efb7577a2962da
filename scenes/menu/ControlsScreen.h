#pragma once

namespace vantry {

class BackButtonNavigationElement;
class ControlsMenu;

}  // namespace vantry

namespace vantry::scenes {

// Fills the controls screen reached from the settings: two columns of actions (moving and the
// camera; the rest), each with its two key slots and its pad slot, a reset button, and the
// windows of a capture and of a question over them (ControlsMenu).
ControlsMenu& FillControlsScreen(BackButtonNavigationElement& screen);

}  // namespace vantry::scenes
