#pragma once

#include "engine/core/Component.h"

namespace engine {

// A screen that takes all input while it is up (active and enabled): nothing drawn under it
// gets the pointer (a press anywhere is the interface's, never the game's), a key shortcut, or
// the keyboard and pad focus (focus follows the pointer's hit test); and the game's own buttons
// (attack, jump, fly) are held back (InputSystem::HoldBackGameButtons), so the key that closes
// a window does not also act in the game behind it. "Under" is draw order: what the screen's
// canvas draws before the screen's object and lower canvases; the screen's own children and
// whatever is drawn after it stay live. Put it on the root object of a window, a menu, a
// loading screen.
class ModalScreen final : public Behaviour {
public:
    bool IsBuiltIn() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
