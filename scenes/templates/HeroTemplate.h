#pragma once

#include "engine/core/Template.h"

namespace vantry::scenes {

inline constexpr const char* kHeroTemplate = "Hero";

// The pig hero: tagged "Player", an upright capsule body moved by the locomotion controller,
// the drawn pig (pig::BuildPigModel: its "Model" child with the body-shape blend shapes, the
// skin and the "Husks" hats), Player and Jetpack, the attack trigger on its snout, and the
// jetpack model. The jetpack's
// on-screen parts (fly button, count-down text) are scene data the mission rig wires in.
engine::ObjectTemplate RegisterHeroTemplate(engine::TemplateRegistry& registry);

}  // namespace vantry::scenes
