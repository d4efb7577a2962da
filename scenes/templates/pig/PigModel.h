#pragma once

#include <array>

#include "engine/core/Object.h"
#include "scenes/templates/pig/PigShape.h"

namespace engine {
class SceneObject;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace vantry::scenes::pig {

class BodyShapeMirror;

// The weights a new pig wears: a new game's body shape (legs 100, eyes 50, face 1 100).
inline constexpr std::array<float, kBlendShapeCount> kFirstRunWeights = {50,  0, 100, 0, 0,
                                                                         100, 0, 0,   0};

// The drawn pig, as built under the hero's root:
//
//   Model                 joint: the body (BodyShapeMirror lives here)
//     Body                the body mesh: set blend shapes and the skin here
//     Head                joint
//       Skull             head, snout, eyes and nostrils
//       EarLeft, EarRight joints, each with a Flap mesh
//       HatMount          rides on the top of the skull
//         Husks           one inactive child per hat (kHatNames)
//     LegFrontLeft, LegFrontRight, LegBackLeft, LegBackRight   joints, each with a Shank mesh
//     Tail                joint, with a Curl mesh
//
// Joints are empty objects at rest rotation, for the procedural animation to turn and move;
// every mesh is a SkinnedMeshRenderer with the nine blend shapes of PigShape.h.
struct PigModel {
    engine::Ref<engine::SceneObject> model;
    engine::Ref<engine::SkinnedMeshRenderer> body;
    engine::Ref<engine::SceneObject> head;
    std::array<engine::Ref<engine::SceneObject>, 2> ears;  // left, right
    std::array<engine::Ref<engine::SceneObject>, 4> legs;  // front left, front right, back …
    engine::Ref<engine::SceneObject> tail;
    engine::Ref<engine::Transform> hatMount;
    engine::Ref<engine::SceneObject> husks;
    engine::Ref<BodyShapeMirror> mirror;
};

// Builds the pig under `root` (feet at the root's origin, facing +Z, about 1.2 m from snout to
// tail and 0.95 m tall), pink, hatless, with kFirstRunWeights. Colliders are the caller's.
PigModel BuildPigModel(engine::SceneObject& root);

// Keeps `attachment`, a child of the Model joint (the jetpack), where it sits on the body when
// the body shape changes: it rides on the body's vertex nearest to it.
void RideOnBody(const PigModel& pig, engine::Transform& attachment);

}  // namespace vantry::scenes::pig
