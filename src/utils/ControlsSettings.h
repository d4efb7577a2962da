#pragma once

#include <string>

#include "engine/input/InputBindings.h"

namespace vantry {

// The player's key and pad bindings in the settings store: under "controls", as JSON text
// holding only the actions that differ from the defaults, each with all of its slots:
//     {"Jump": {"keys": ["K", ""], "pad": ["pad:leftshoulder"]}}
// (keys by SDL's names, pad buttons as "pad:" and SDL's names; "" an empty slot). A settings
// file without the key (an older one, a first start) reads as the defaults; an action, slot or
// name that cannot be read is logged and keeps its default, the rest is kept.
class ControlsSettings {
public:
    static constexpr const char* kBindingsKey = "controls";

    static engine::InputBindings Stored();
    // Stores `bindings` (the key removed when they are the defaults) and makes them the game's.
    static void Apply(const engine::InputBindings& bindings);
    // Makes the stored bindings the game's. The game calls it at start in every mode (the menu,
    // --mission, --scene), before any scene, and after clearing the stored data. Stores nothing.
    static void ApplyStored();

    // The JSON text above, and back (defaults for what is missing or bad).
    static std::string Encode(const engine::InputBindings& bindings);
    static engine::InputBindings Decode(const std::string& text);
};

}  // namespace vantry
