#pragma once

#include <set>

#include "engine/input/InputSource.h"
#include "engine/platform/SdlEventPump.h"

namespace engine {

// The keyboard, by key position (scancode), so the layout of the keys does not matter:
// W/S or Up/Down feed "Vertical", A/D or Left/Right "Horizontal" (smoothed as keys are); Space
// is "Jump" and "Submit", J "Fire1", F "Flying", Esc "Cancel", Enter "Submit", M "Map", T "Speed"
// (InputBindings).
// Key repeats change nothing. Any key pressed makes the keyboard the device in use. When the
// window loses focus every key is let go, since its release would go to another program.
class SdlKeyboardInput final : public InputSource {
public:
    explicit SdlKeyboardInput(SdlEventPump& pump);

private:
    void OnEvent(const SDL_Event& event);
    void OnKey(int scancode, bool down);
    void UpdateAxes();
    bool IsHeld(int scancode) const { return heldKeys_.count(scancode) > 0; }

    std::set<int> heldKeys_;  // SDL_Scancode values
    SdlEventPump::Listener listener_;
};

}  // namespace engine
