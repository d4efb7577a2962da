#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Scene;
class Camera;
class Transform;
}  // namespace engine

// What every outdoor scene of the city shares: the sky, the sun, the camera that follows the
// hero, and the sound player.
namespace vantry::scenes {

// The sky at the horizon, where the fog blends into it.
inline constexpr engine::Color kSkyColor{0.7f, 0.8f, 0.9f, 1.0f};

// The sky (a gradient with the sun's disc), light from it and from the ground, fog in the
// horizon's colour, and a sun from the south-west casting soft-edged, not too dark shadows.
void AddSkyAndSun(engine::Scene& scene);

// The "Main Camera": a follow camera behind and above `target`, clearing to the sky, that
// stays in front of whatever is on `obstacleMask` (walls). A layer listed in `cullDistances`
// (layer, metres) is not drawn beyond that distance.
struct LayerCull {
    int layer;
    float distance;
};
engine::Camera& AddFollowCamera(engine::Scene& scene, engine::Transform& target,
                                const std::vector<LayerCull>& cullDistances = {},
                                std::uint32_t obstacleMask = 0);

// The game's sound player (SoundController) with its voices and the sound library; made only
// when none exists (it survives scene loads).
void EnsureSoundController(engine::Scene& scene);

}  // namespace vantry::scenes
