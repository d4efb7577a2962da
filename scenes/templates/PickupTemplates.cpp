#include "scenes/templates/PickupTemplates.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "scenes/city/CityLayers.h"
#include "scenes/templates/JetpackLook.h"
#include "scenes/ui/MinimapRig.h"
#include "world/CoinItem.h"
#include "world/JetPackItem.h"

namespace vantry::scenes {
namespace {

// Pick-ups are picked up by the hero's body walking through them: the trigger sits at the
// height of the hero's capsule.
constexpr float kTriggerHeight = 0.6f;
constexpr float kTriggerRadius = 0.5f;

std::shared_ptr<engine::Material> Coloured(const engine::Color& color) {
    auto material = std::make_shared<engine::Material>();
    material->SetColor(color);
    return material;
}

void AddPickupTrigger(engine::SceneObject& root) {
    auto& trigger = root.AddComponent<engine::SphereCollider>();
    trigger.SetRadius(kTriggerRadius);
    trigger.SetCenter({0.0f, kTriggerHeight, 0.0f});
    trigger.SetIsTrigger(true);
}

}  // namespace

engine::ObjectTemplate RegisterCoinTemplate(engine::TemplateRegistry& registry) {
    auto gold = Coloured(engine::Color::Yellow());
    auto disc = engine::Primitives::Cylinder(0.35f, 0.08f);
    return registry.Register(kCoinTemplate, [gold, disc](engine::SceneObject& root) {
        root.AddComponent<CoinItem>();
        AddPickupTrigger(root);
        engine::SceneObject& model = root.CreateChild("Model");
        model.GetTransform().SetLocalPosition({0.0f, kTriggerHeight, 0.0f});
        // The disc stands on its rim, facing the way the coin faces.
        model.GetTransform().SetLocalRotation(engine::QuatFromEuler({90.0f, 0.0f, 0.0f}));
        auto& renderer = model.AddComponent<engine::MeshRenderer>();
        renderer.mesh = disc;
        renderer.SetSharedMaterial(gold);
        ui::AddMapMarkerChild(root, ui::MapMark::Coin, CityLayers::kMapMarker);
    });
}

engine::ObjectTemplate RegisterJetpackItemTemplate(engine::TemplateRegistry& registry) {
    // The jetpack the hero wears, a size larger so it shows from afar, lying on the ground on
    // its plate as if set down; the mesh's colours.
    auto plain = Coloured(engine::Color::White());
    return registry.Register(kJetpackItemTemplate, [=](engine::SceneObject& root) {
        root.AddComponent<JetPackItem>();
        AddPickupTrigger(root);
        engine::SceneObject& model = root.CreateChild("Model");
        model.GetTransform().SetLocalScale(engine::Vector3{1.6f});
        auto& body = model.AddComponent<engine::MeshRenderer>();
        body.mesh = JetpackMesh();
        body.SetSharedMaterial(plain);
        ui::AddMapMarkerChild(root, ui::MapMark::Jetpack, CityLayers::kMapMarker);
    });
}

}  // namespace vantry::scenes
