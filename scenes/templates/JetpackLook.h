#pragma once

#include <memory>

namespace engine {
class Mesh;
}  // namespace engine

namespace vantry::scenes {

// The jetpack as drawn on the hero's back and as a pick-up: two rounded tanks with red bands
// over their nozzles (at x ±0.12, their ends 0.29 below the middle) on a plate against the
// wearer's back (+z), its colours in the vertices. Made once, shared.
std::shared_ptr<engine::Mesh> JetpackMesh();

}  // namespace vantry::scenes
