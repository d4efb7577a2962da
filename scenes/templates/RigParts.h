#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Material;
class Mesh;
class SceneObject;
}  // namespace engine

namespace vantry::scenes {

// Helpers of the procedural rigs: empty joints to move, and drawn parts hanging off them.

// A lit material of one colour, to share between every copy of a rig.
std::shared_ptr<engine::Material> RigMaterial(const engine::Color& color);

// An empty child at `localPosition`: a joint the procedural animation moves.
engine::SceneObject& AddJoint(engine::SceneObject& parent, std::string name,
                              const engine::Vector3& localPosition);

// A drawn child: `mesh` with `material` at a local pose under `parent`. It throws no blob of
// its own: the creature has a BlobShadow.
engine::SceneObject& AddPart(engine::SceneObject& parent, std::string name,
                             std::shared_ptr<engine::Mesh> mesh,
                             std::shared_ptr<engine::Material> material,
                             const engine::Vector3& localPosition,
                             const engine::Vector3& localEulerDegrees = {0.0f, 0.0f, 0.0f});

}  // namespace vantry::scenes
