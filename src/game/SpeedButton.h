#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace vantry {

// The fast-forward button offered after the first 15 missions: a press runs the game at
// `fastScale` (×2), the next press back at 1. It follows the game's time-scale rules instead of
// keeping a state of its own: pausing sets the scale to 0 and resuming to exactly 1, so any
// pause (a window, the map, the pause screen) ends the fast-forward, and the button shows it as
// off again. Pressed while the game is paused it does nothing.
class SpeedButton : public engine::Behaviour {
public:
    static constexpr float kFastScale = 2.0f;

    // Scene data.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> label;  // ">>" off, ">> x2" on (localized "speedOff" / "speedOn")

    bool IsFast() const;
    void Toggle();

protected:
    void Start() override;
    void Update() override;

private:
    void ShowState();
    bool shownFast = false;
};

}  // namespace vantry
