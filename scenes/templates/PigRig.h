#pragma once

#include "engine/core/Object.h"

namespace engine {
class ProceduralAnimation;
class SceneObject;
}  // namespace engine

namespace vantry::scenes {

// The drawn pig and the joints its procedural animation moves.
struct PigRig {
    engine::Ref<engine::ProceduralAnimation> animation;
    engine::Ref<engine::SceneObject> model;  // everything drawn; falls on its side on death
    engine::Ref<engine::SceneObject> head;   // thrusts forward on attack
};

// Builds the pig under `root`: feet at the root's origin, facing +Z, about 1.1 m from snout to
// tail and 0.95 m to the ear tips; a body, a head with snout and flopping ears, four legs that
// trot in diagonal pairs, a curly tail. Adds the ProceduralAnimation to `root`; it reads the
// Animator on `root` or above. Colliders are the caller's.
PigRig BuildPigRig(engine::SceneObject& root);

}  // namespace vantry::scenes
