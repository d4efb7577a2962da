#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace vantry {

// A hook for scene data: a callback list that scene data fills and invokes.
class MComparer : public engine::Behaviour {
public:
    engine::CallbackList React;
};

}  // namespace vantry
