#pragma once

#include "engine/core/Object.h"

namespace vantry {

class LevelController;
class NavigationElement;

}  // namespace vantry

namespace vantry::bot {

// The bot's way through the main menu to a mission: the missions screen's button for it,
// opened with a button that opens that screen (the main screen's Play). Buttons are found by
// what the menu's scene data binds them to (the mission row, the screen's open buttons), never
// by their place or label, so a new layout or language does not lose the bot.
class MenuPilot {
public:
    enum class Step {
        Tapped,   // a tap this frame
        Waiting,  // nothing to tap yet (a button covered or not laid out)
        Started,  // tapped the mission's button: its scene is loading
        Locked,   // the mission's button shows but cannot be pressed: the mission is not opened
    };

    // Looks for the menu's mission row in the active scene (one walk); false when this scene
    // is not the menu.
    bool Find();
    bool InMenu() const { return static_cast<bool>(row_); }

    // One step towards mission `index`: its button when the missions screen is open, else the
    // button that opens the screen.
    Step Answer(int index);

private:
    engine::Ref<LevelController> row_;
    engine::Ref<NavigationElement> screen_;
};

}  // namespace vantry::bot
