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

inline constexpr engine::Color kSkyColor{0.55f, 0.75f, 0.95f, 1.0f};

// Ambient light, fog in the sky's colour, and a sun from the south-west casting shadows.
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
