#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace vantry {

class LevelCircle;

}  // namespace vantry

namespace vantry::scenes {

inline constexpr const char* kRingTemplate = "Ring";

// A ring of a flying mission: a LevelCircle with a thin trigger box across its 3.2 m opening,
// drawn as a circle of gold segments. It stands upright and is flown through along its forward.
engine::ObjectTemplate RegisterRingTemplate(engine::TemplateRegistry& registry);

struct RingPose {
    engine::Vector3 position{0.0f};
    float yawDegrees = 0.0f;
};

// A chain of rings at world `poses`, in order, under a root "Rings" of `scene`: the first active,
// the others hidden, each pointing to the next, the last one winning the mission. Registers the
// ring template if needed.
std::vector<engine::Ref<LevelCircle>> MakeRingChain(engine::Scene& scene,
                                                    const std::vector<RingPose>& poses);
// The same chain under `parent` (the poses stay world poses), so it shows and hides with it.
std::vector<engine::Ref<LevelCircle>> MakeRingChain(engine::SceneObject& parent,
                                                    const std::vector<RingPose>& poses);

}  // namespace vantry::scenes
