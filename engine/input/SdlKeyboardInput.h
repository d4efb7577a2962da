#pragma once

#include <set>

#include "engine/input/InputSource.h"
#include "engine/platform/SdlEventPump.h"

namespace engine {

// The keyboard, by key position (scancode), so the layout of the keys does not matter. What
// each key feeds is the bindings' (InputBindings): by default W/S or Up/Down feed "Vertical",
// A/D or Left/Right "Horizontal", Q/E "LookHorizontal" (smoothed as keys are); Space is "Jump"
// and "Submit", J "Fire1", F "Flying", Esc "Cancel", Enter "Submit", M "Map", T "Speed",
// C "Recenter". A button or an axis direction is held while any of its keys is.
// Key repeats change nothing. Any key pressed makes the keyboard the device in use; a key a
// binding capture takes presses nothing. When the window loses focus every key is let go,
// since its release would go to another program.
class SdlKeyboardInput final : public InputSource {
public:
    explicit SdlKeyboardInput(SdlEventPump& pump);

    void OnBindingsChanged() override { Feed(); }

private:
    void OnEvent(const SDL_Event& event);
    void OnKey(int scancode, bool down);
    void Feed();
    // Whether the bound key `scancode` is down.
    bool IsHeld(int scancode) const;

    std::set<int> heldKeys_;  // SDL_Scancode values
    SdlEventPump::Listener listener_;
};

}  // namespace engine
