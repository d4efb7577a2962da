#include "scenes/templates/PickupTemplates.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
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

constexpr engine::Color kCoinGlow{0.3f, 0.2f, 0.0f};

// A coin of vertex colours: a gold face with a raised middle inside a darker milled rim, its
// faces along y (a disc lying flat). Made once.
std::shared_ptr<engine::Mesh> CoinMesh() {
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        engine::MeshBuilder b;
        b.AddMesh(*engine::Primitives::Cylinder(0.35f, 0.06f, 28), engine::Matrix4(1.0f),
                  {0.78f, 0.52f, 0.08f});
        b.AddMesh(*engine::Primitives::Cylinder(0.3f, 0.075f, 28), engine::Matrix4(1.0f),
                  {0.95f, 0.7f, 0.1f});
        b.AddMesh(*engine::Primitives::Cylinder(0.2f, 0.09f, 24), engine::Matrix4(1.0f),
                  {1.0f, 0.8f, 0.16f});
        return b.Build("Coin");
    }();
    return mesh;
}

// Turns its object about its upright at a steady rate, as pick-ups do to catch the eye.
class Spin final : public engine::Behaviour {
public:
    float degreesPerSecond = 120.0f;

protected:
    void Update() override {
        GetTransform().Rotate({0.0f, degreesPerSecond * engine::Time::DeltaTime(), 0.0f});
    }
};

void AddPickupTrigger(engine::SceneObject& root) {
    auto& trigger = root.AddComponent<engine::SphereCollider>();
    trigger.SetRadius(kTriggerRadius);
    trigger.SetCenter({0.0f, kTriggerHeight, 0.0f});
    trigger.SetIsTrigger(true);
}

}  // namespace

engine::ObjectTemplate RegisterCoinTemplate(engine::TemplateRegistry& registry) {
    auto gold = Coloured(engine::Color::White());
    // Gold glints in the shade too.
    gold->SetColor(engine::MaterialProperty::Emission, kCoinGlow);
    gold->SetFloat(engine::MaterialProperty::ShadowStrength, 0.3f);
    auto disc = CoinMesh();
    return registry.Register(kCoinTemplate, [gold, disc](engine::SceneObject& root) {
        root.AddComponent<CoinItem>();
        AddPickupTrigger(root);
        engine::SceneObject& turn = root.CreateChild("Turn");
        turn.GetTransform().SetLocalPosition({0.0f, kTriggerHeight, 0.0f});
        turn.AddComponent<Spin>();
        // The disc stands on its rim, turning slowly about the upright.
        engine::SceneObject& model = turn.CreateChild("Model");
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
