#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Button;

// Presses a button from the keyboard or a pad: when one of `buttons` (virtual button names,
// "Cancel", "Pause", "Map", "Submit") goes down, `target`'s onClick runs as a click would, if
// the button is active, interactable and not under a modal screen. One press acts once: of the
// shortcuts that share a name, the one drawn on top takes it (UiSystem dispatches them at the
// frame's start, after the input is read). A KeyLabel beside the button can name the key.
class ButtonShortcut final : public Behaviour {
public:
    bool IsBuiltIn() const override { return true; }

    // Scene data. Without a target, the Button on the same object, taken on Awake.
    std::vector<std::string> buttons;
    Ref<Button> target;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
