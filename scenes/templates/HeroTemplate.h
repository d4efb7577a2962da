#pragma once

#include "engine/core/Template.h"

namespace vantry::scenes {

inline constexpr const char* kHeroTemplate = "Hero";

// The pig hero: tagged "Player", an upright capsule body (its underside a ledge's height above
// the feet) with a sphere round the head, moved by the locomotion controller; the procedurally
// animated pig (PigRig: the meshes of pig::PigModel, with the body-shape blend shapes, the skin
// and the "Husks" hats); Player and Jetpack, the attack trigger on its head, the prop-smashing
// Destroyer trigger, PlayerCustomization (the saved skin, hat and body shape), and the jetpack
// model with its flames and jet sound (which stop with the model when the jetpack switches off),
// riding on the body's back whatever its shape. The jetpack's on-screen parts (fly button,
// count-down text) are scene data the caller wires in before the hero wakes.
engine::ObjectTemplate RegisterHeroTemplate(engine::TemplateRegistry& registry);

}  // namespace vantry::scenes
