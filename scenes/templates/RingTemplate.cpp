#include "scenes/templates/RingTemplate.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/levels/LevelCircle.h"
#include "scenes/city/CityLayers.h"
#include "scenes/ui/MinimapRig.h"

namespace vantry::scenes {
namespace {
constexpr float kRingRadius = 2.0f;
constexpr int kSegments = 16;
constexpr float kOpening = 3.2f;  // the trigger's width and height
constexpr float kThickness = 0.5f;
constexpr float kPi = 3.14159265f;
}  // namespace

engine::ObjectTemplate RegisterRingTemplate(engine::TemplateRegistry& registry) {
    auto gold = std::make_shared<engine::Material>();
    gold->SetColor({1.0f, 0.8f, 0.1f, 1.0f});
    // A glow of its own, so the ring stands out against the sky and the buildings.
    gold->SetColor(engine::MaterialProperty::Emission, {0.35f, 0.25f, 0.02f, 1.0f});
    const float segmentLength = 2.0f * kPi * kRingRadius / kSegments;
    auto segment = engine::Primitives::Box({segmentLength, 0.25f, 0.25f});
    return registry.Register(kRingTemplate, [gold, segment](engine::SceneObject& root) {
        root.AddComponent<LevelCircle>();
        auto& trigger = root.AddComponent<engine::BoxCollider>();
        trigger.SetSize({kOpening, kOpening, kThickness});
        trigger.SetIsTrigger(true);
        for (int i = 0; i < kSegments; ++i) {
            const float angle = 2.0f * kPi * static_cast<float>(i) / kSegments;
            engine::SceneObject& s = root.CreateChild("Segment");
            s.GetTransform().SetLocalPosition(
                {kRingRadius * std::cos(angle), kRingRadius * std::sin(angle), 0.0f});
            // Each segment lies along the tangent of the circle.
            s.GetTransform().SetLocalRotation(
                engine::QuatFromEuler({0.0f, 0.0f, angle * 180.0f / kPi + 90.0f}));
            auto& r = s.AddComponent<engine::MeshRenderer>();
            r.mesh = segment;
            r.SetSharedMaterial(gold);
        }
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
    if (!ring) ring = RegisterRingTemplate(templates);
    std::vector<engine::Ref<LevelCircle>> chain;
    engine::BuildScope build;
    for (std::size_t i = 0; i < poses.size(); ++i) {
        const engine::Quaternion rotation =
            engine::QuatFromEuler({0.0f, poses[i].yawDegrees, 0.0f});
        // Instantiate places the copy at world poses, whatever its parent.
        engine::SceneObject* o = engine::Instantiate(ring, &parent, &poses[i].position, &rotation);
        o->SetName("Ring" + std::to_string(i + 1));
        chain.emplace_back(o->GetComponent<LevelCircle>());
    }
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (i > 0) chain[i]->GetSceneObject().SetActive(false);
        if (i + 1 < chain.size()) chain[i]->nextCircle = &chain[i + 1]->GetSceneObject();
        chain[i]->lastCircle = i + 1 == chain.size();
    }
    return chain;
}

}  // namespace vantry::scenes
