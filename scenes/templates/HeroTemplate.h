#pragma once

#include "engine/core/Template.h"

namespace vantry::scenes {

inline constexpr const char* kHeroTemplate = "Hero";

// The pig hero: tagged "Player", an upright capsule body moved by the locomotion controller,
// Player and Jetpack, the attack trigger on its snout, the prop-smashing Destroyer trigger, and
// the jetpack model with its flames and jet sound (which stop with the model when the jetpack
// switches off). The jetpack's on-screen parts (fly button, count-down text) are scene data
// the mission rig wires in.
engine::ObjectTemplate RegisterHeroTemplate(engine::TemplateRegistry& registry);

}  // namespace vantry::scenes
