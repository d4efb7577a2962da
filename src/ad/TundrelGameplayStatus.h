#pragma once

#include "engine/core/Component.h"

namespace vantry {

// Marks the object a web portal's page would watch for the game's play status. A marker only:
// no build reports anything through it.
class TundrelGameplayStatus final : public engine::Behaviour {};

}  // namespace vantry
