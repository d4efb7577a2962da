#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class Mesh;
class ProceduralAnimation;
class SceneObject;
}  // namespace engine

namespace vantry::scenes {

// The meshes and materials of one look of pedestrian, made once and shared by every copy (so
// the renderer draws them instanced).
struct HumanoidLook {
    std::shared_ptr<engine::Mesh> torso, head, limb;
    std::shared_ptr<engine::Material> shirt, trousers, skin;
};
HumanoidLook MakeHumanoidLook(const engine::Color& shirt, const engine::Color& trousers,
                              const engine::Color& skin = {0.96f, 0.8f, 0.66f});

// Attack variants (AnimParams::RandAttack) of the humanoid rig.
namespace HumanoidAttack {
inline constexpr int RightPunch = 0;
inline constexpr int LeftPunch = 1;
inline constexpr int BothFists = 2;
inline constexpr int Kick = 3;
}  // namespace HumanoidAttack

// Builds a person of boxes under `root`: feet at the root's origin, facing +Z, 1.75 m tall.
// Legs and arms swing with the speed, the hips bob, an attack punches (or kicks) by
// RandAttack, death falls backwards. Adds the ProceduralAnimation to `root`; it reads the
// Animator on `root` or above. Colliders and navigation are the caller's.
engine::ProceduralAnimation& BuildHumanoidRig(engine::SceneObject& root, const HumanoidLook& look);

}  // namespace vantry::scenes
