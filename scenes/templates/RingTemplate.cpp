/*
 * Makes the gold rings of a flying mission and links them into a chain. The scene overload of
 * MakeRingChain only creates a root and hands over to the parent overload, which finds or
 * registers the template, places one copy per pose and then joins the copies in a second pass. The
 * ring mesh is built once and shared, and its hole is sized together with the trigger box by the
 * constants at the top.
 */
#include "scenes/templates/RingTemplate.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/levels/LevelCircle.h"
#include "scenes/city/CityLayers.h"
#include "scenes/ui/MinimapRig.h"

namespace vantry::scenes {
namespace {
// Measured to the middle of the tube: with kTubeRadius 0.15 the hole has a radius of 1.85 and the
// outer edge lies at 2.15.
constexpr float kRingRadius = 2.0f;
constexpr float kTubeRadius = 0.15f;
// The box's sides lie 1.6 from the middle, inside the 1.85 hole, while its square corners reach
// about 2.26, past the tube. Check these numbers again when either radius changes.
constexpr float kOpening = 3.2f;  // the trigger's width and height
constexpr float kThickness = 0.5f;
constexpr float kPi = std::numbers::pi_v<float>;

// A smooth gold ring (a torus) round the z axis in the xy plane; vertex colours. Made once.
std::shared_ptr<engine::Mesh> RingMesh() {
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        constexpr int kAround = 48, kTube = 10;
        const engine::Color gold{1.0f, 0.78f, 0.1f};
        engine::MeshBuilder b;
        std::vector<engine::Vector3> positions, normals;
        // Both loops run one step past the last segment, so the seam vertices are stored twice.
        // The 49 * 11 vertices let the triangles below use i + 1 and j + 1 without wrapping round.
        for (int i = 0; i <= kAround; ++i) {
            const float u = 2.0f * kPi * static_cast<float>(i) / kAround;
            const engine::Vector3 out{std::cos(u), std::sin(u), 0.0f};
            for (int j = 0; j <= kTube; ++j) {
                const float v = 2.0f * kPi * static_cast<float>(j) / kTube;
                // The outward direction and z are perpendicular unit vectors, so n has length 1
                // without normalizing. At v = 0 it points away from the ring's middle, at half a
                // turn towards it.
                const engine::Vector3 n = out * std::cos(v) + engine::Vector3{0, 0, std::sin(v)};
                const engine::Vector3 p = out * kRingRadius + n * kTubeRadius;
                b.AddVertex(p, n, {0.0f, 0.0f}, gold);
                positions.push_back(p);
                normals.push_back(n);
            }
        }
        // Follows the order the vertices were added in, 11 to a step round the ring: at(2, 3) is
        // 25. The same index reads positions and normals, so all three must be filled together.
        auto at = [](int i, int j) { return static_cast<std::uint32_t>(i * (kTube + 1) + j); };
        // Wound to face along the normals (see Mesh).
        auto triangle = [&](std::uint32_t a, std::uint32_t c, std::uint32_t d) {
            // The cross product gives the side the triangle faces; if it points against the normal
            // at a, the last two corners are swapped. At i = 0, j = 0 both point along +x, so the
            // order is kept.
            const engine::Vector3 n =
                glm::cross(positions[c] - positions[a], positions[d] - positions[a]);
            if (glm::dot(n, normals[a]) >= 0.0f) {
                b.AddTriangle(a, c, d);
            } else {
                b.AddTriangle(a, d, c);
            }
        };
        for (int i = 0; i < kAround; ++i) {
            for (int j = 0; j < kTube; ++j) {
                triangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
                triangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
            }
        }
        return b.Build("Ring");
    }();
    return mesh;
}
}  // namespace

engine::ObjectTemplate RegisterRingTemplate(engine::TemplateRegistry& registry) {
    auto gold = std::make_shared<engine::Material>();
    // A glow of its own, so the ring stands out against the sky and the buildings.
    gold->SetColor(engine::MaterialProperty::Emission, {0.35f, 0.25f, 0.02f, 1.0f});
    return registry.Register(kRingTemplate, [gold](engine::SceneObject& root) {
        root.AddComponent<LevelCircle>();
        auto& trigger = root.AddComponent<engine::BoxCollider>();
        // Thin along z, the axis the ring is drawn round, so the trigger fills the opening like a
        // pane.
        trigger.SetSize({kOpening, kOpening, kThickness});
        trigger.SetIsTrigger(true);
        engine::SceneObject& hoop = root.CreateChild("Hoop");
        auto& r = hoop.AddComponent<engine::MeshRenderer>();
        r.mesh = RingMesh();
        r.SetSharedMaterial(gold);
        // A blob on the street under a ring in the sky reads as a hole, not a shadow.
        r.blobShadow = false;
        ui::AddMapMarkerChild(root, ui::MapMark::Ring, CityLayers::kMapMarker);
    });
}

std::vector<engine::Ref<LevelCircle>> MakeRingChain(engine::Scene& scene,
                                                    const std::vector<RingPose>& poses) {
    engine::BuildScope build;
    // Grouped under one root at the origin.
    return MakeRingChain(scene.CreateObject("Rings"), poses);
}

std::vector<engine::Ref<LevelCircle>> MakeRingChain(engine::SceneObject& parent,
                                                    const std::vector<RingPose>& poses) {
    engine::TemplateRegistry& templates = engine::Engine::Current().Templates();
    engine::ObjectTemplate ring = templates.Find(kRingTemplate);
    // Registers only when the name is not found, so later chains use the template already there.
    if (!ring) ring = RegisterRingTemplate(templates);
    std::vector<engine::Ref<LevelCircle>> chain;
    engine::BuildScope build;
    for (std::size_t i = 0; i < poses.size(); ++i) {
        // Only yaw is taken from the pose, so the rings stay upright.
        const engine::Quaternion rotation =
            engine::QuatFromEuler({0.0f, poses[i].yawDegrees, 0.0f});
        // Instantiate places the copy at world poses, whatever its parent.
        engine::SceneObject* o = engine::Instantiate(ring, &parent, &poses[i].position, &rotation);
        o->SetName("Ring" + std::to_string(i + 1));
        chain.emplace_back(o->GetComponent<LevelCircle>());
    }
    // Linking waits until all the rings exist, since each needs the one after it. With three
    // poses, Ring1 stays active and points to Ring2, Ring2 points to Ring3, and Ring3 alone has
    // lastCircle set. A single pose gives a ring that is both first and last; no poses give an
    // empty chain.
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (i > 0) chain[i]->GetSceneObject().SetActive(false);
        if (i + 1 < chain.size()) chain[i]->nextCircle = &chain[i + 1]->GetSceneObject();
        // Adding 1 to i, rather than taking 1 from the unsigned size, keeps these comparisons free
        // of wrap-around.
        chain[i]->lastCircle = i + 1 == chain.size();
    }
    return chain;
}

}  // namespace vantry::scenes
