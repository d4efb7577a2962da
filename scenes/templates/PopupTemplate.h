#pragma once

#include "engine/core/Template.h"

namespace vantry::scenes {

// The floating text of the pool "Popup": a Popup with its text mesh on a child.
engine::ObjectTemplate RegisterPopupTemplate(engine::TemplateRegistry& registry);

}  // namespace vantry::scenes
