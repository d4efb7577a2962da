#pragma once

#include "engine/core/Object.h"
#include "scenes/templates/pig/PigModel.h"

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
    pig::PigModel look;  // the meshes: body shape, skin and hats are set through it
};

// Builds the pig under `root` (pig::BuildPigModel: feet at the root's origin, facing +Z, about
// 1.2 m from snout to tail and 0.95 m to the ear tips) and animates it: standing it breathes
// and nods; the four legs trot in diagonal pairs and gallop faster, nose down; the head butts;
// the ears flop with the bounce; the curly tail wags; the legs tuck in a jump and trail in
// flight; a blow makes it rear back; death lays it on its side. Adds
// the ProceduralAnimation to `root`; it reads the Animator on `root` or above. Colliders are
// the caller's.
PigRig BuildPigRig(engine::SceneObject& root);

}  // namespace vantry::scenes
