#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class Mesh;
class ProceduralAnimation;
class SceneObject;
}  // namespace engine

namespace vantry::scenes {

// What a person wears and how tall they are.
struct HumanoidStyle {
    engine::Color shirt{0.2f, 0.4f, 0.8f};
    engine::Color trousers{0.2f, 0.2f, 0.25f};  // or the skirt
    engine::Color skin{0.96f, 0.8f, 0.66f};
    engine::Color hair{0.3f, 0.2f, 0.12f};
    engine::Color shoes{0.12f, 0.1f, 0.09f};
    bool skirt = false;   // a skirt to the knees and bare legs instead of trousers
    float height = 1.0f;  // scale of the whole person (1: 1.75 m)
};

// The meshes of one look of person, made once and shared by every copy (so the renderer draws
// them instanced): the colours are in the vertices, all drawn with one material.
struct HumanoidLook {
    std::shared_ptr<engine::Mesh> body;  // hips up: trunk, neck, head, hair and face
    std::shared_ptr<engine::Mesh> arm;   // from the shoulder down, either side
    std::shared_ptr<engine::Mesh> leg;   // from the hip down, shoe included
    std::shared_ptr<engine::Material> material;
    float height = 1.0f;
};
HumanoidLook MakeHumanoidLook(const HumanoidStyle& style);
HumanoidLook MakeHumanoidLook(const engine::Color& shirt, const engine::Color& trousers,
                              const engine::Color& skin = {0.96f, 0.8f, 0.66f});

// The looks of the city's crowd: clothes, skin, hair and heights, made on first use.
const std::vector<HumanoidLook>& CrowdLooks();

// Attack variants (AnimParams::RandAttack) of the humanoid rig.
namespace HumanoidAttack {
inline constexpr int RightPunch = 0;
inline constexpr int LeftPunch = 1;
inline constexpr int BothFists = 2;
inline constexpr int Kick = 3;
}  // namespace HumanoidAttack

// Builds a person under `root`: feet at the root's origin, facing +Z, 1.75 m tall at height 1.
// Standing it breathes; legs and arms swing with the speed, from a walk (1.5 m/s) into a run
// (3 m/s) that leans forward; the hips bob; an attack punches (or kicks) by RandAttack; a hit
// makes it flinch back; death falls backwards and it lies on its back. Adds the
// ProceduralAnimation to `root`; it reads the Animator on `root` or above. Colliders and
// navigation are the caller's.
engine::ProceduralAnimation& BuildHumanoidRig(engine::SceneObject& root, const HumanoidLook& look);

}  // namespace vantry::scenes
