#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace vantry {

// How a mission button of the menu tells a locked, an open and a won mission apart, and not by
// colour alone: a locked one shows a padlock and the word for it, a won one a tick; the face
// takes the state's colour too. The mission to play next (the first open one not yet won) is
// where the keyboard focus lands on the missions screen. Reads the mission's flags before the
// first frame: the menu is built afresh whenever it is shown again.
class LevelButtonState : public engine::Behaviour {
public:
    enum class State { Locked, Open, Completed };

    // Scene data.
    int levelIndex = 0;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> face;
    engine::Ref<engine::SceneObject> lockIcon;
    engine::Ref<engine::SceneObject> tick;
    engine::Ref<engine::Text> stateText;  // "Locked" under the number; empty otherwise
    engine::Color lockedFace{0.24f, 0.26f, 0.31f, 1.0f};
    engine::Color openFace{0.2f, 0.35f, 0.6f, 1.0f};
    engine::Color completedFace{0.16f, 0.45f, 0.3f, 1.0f};

    // What the button shows now.
    State Shown() const { return shown_; }

protected:
    void Start() override;

private:
    State shown_ = State::Locked;
};

}  // namespace vantry
