#pragma once

#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace vantry::scenes::lookaround {

// Small things (lamps, trees, benches, hydrants, bins) are on this layer, so the camera can
// cull them nearer than buildings.
inline constexpr int kPropLayer = 8;

// Half the size of the built-up square, metres.
inline constexpr float kCityHalfSize = 42.0f;

// A block of city around the origin: two streets crossing at the origin (along X and along Z,
// 8 m wide, with dashed centre lines and sidewalks), a building or three in each corner, and
// street furniture along the sidewalks, on grass that runs far beyond. Solid things have
// static colliders; the ground's top is at y = kGroundTop.
inline constexpr float kGroundTop = 0.02f;
void BuildCityBlock(engine::Scene& scene);

}  // namespace vantry::scenes::lookaround
