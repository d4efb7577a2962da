#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Mesh;
}  // namespace engine

namespace vantry::scenes {

// The jetpack's nozzles: either side of its middle by kJetpackNozzleX, their flames starting at
// kJetpackFlameAt (behind the plate) and pointing down and back: a turn of kJetpackFlamePitch
// degrees about x takes +z to the flame's direction.
inline constexpr float kJetpackNozzleX = 0.12f;
inline constexpr engine::Vector3 kJetpackFlameAt{0.0f, 0.02f, -0.26f};
inline constexpr float kJetpackFlamePitch = 120.0f;

// The jetpack as drawn on the hero's back and as a pick-up: two rounded tanks with red bands
// lying along a saddle plate (its underside at y 0, the tanks along z), their nozzles at the
// back end turned down; colours in the vertices. Made once, shared.
std::shared_ptr<engine::Mesh> JetpackMesh();

}  // namespace vantry::scenes
