#pragma once

#include "engine/core/Component.h"

namespace vantry {

// Marker kept so scene data that names it still builds; it does nothing.
class ObjectHighlightHelper : public engine::Behaviour {};

}  // namespace vantry
