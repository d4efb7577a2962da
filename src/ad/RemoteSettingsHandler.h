#pragma once

#include "engine/core/Component.h"

namespace vantry {

// A leftover of remotely driven settings: it can clear the whole game away, and nothing calls it.
class RemoteSettingsHandler final : public engine::Behaviour {
public:
    // Destroys every active scene object of the loaded scenes (those that survive loads too),
    // at the end of the frame. An inactive root and what is below it stay.
    static void DestroyAll();
};

}  // namespace vantry
