#include "scenes/templates/PropTemplates.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "world/Destructible.h"

namespace vantry::scenes {
namespace {
constexpr engine::Color kWood{0.62f, 0.43f, 0.24f, 1.0f};
}

engine::ObjectTemplate RegisterCrateTemplate(engine::TemplateRegistry& registry) {
    auto wood = std::make_shared<engine::Material>();
    wood->SetColor(kWood);
    auto box = engine::Primitives::Box({1.0f, 1.0f, 1.0f});
    return registry.Register(kCrateTemplate, [wood, box](engine::SceneObject& root) {
        root.SetTag("Destructible");
        auto& collider = root.AddComponent<engine::BoxCollider>();
        collider.SetSize({1.0f, 1.0f, 1.0f});
        collider.SetCenter({0.0f, 0.5f, 0.0f});
        root.AddComponent<Destructible>().fxName = kPropBreakFxTemplate;
        engine::SceneObject& model = root.CreateChild("Model");
        model.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        auto& renderer = model.AddComponent<engine::MeshRenderer>();
        renderer.mesh = box;
        renderer.SetSharedMaterial(wood);
    });
}

engine::ObjectTemplate RegisterPropBreakFxTemplate(engine::TemplateRegistry& registry) {
    return registry.Register(kPropBreakFxTemplate, [](engine::SceneObject& root) {
        auto& splinters = root.AddComponent<engine::ParticleSystem>();
        splinters.loop = false;
        splinters.playOnAwake = true;
        splinters.duration = 1.0f;
        splinters.emissionRate = 0.0f;
        splinters.burstCount = 24;
        splinters.shape = engine::ParticleShape::Sphere;
        splinters.shapeRadius = 0.4f;
        splinters.startSpeed = 4.0f;
        splinters.startSize = 0.15f;
        splinters.startLifetime = 1.2f;
        splinters.lifetimeRandomness = 0.4f;
        splinters.gravityModifier = 1.0f;
        splinters.startColor = kWood;
        splinters.endAlpha = 0.0f;
        splinters.simulationSpace = engine::ParticleSpace::World;
    });
}

}  // namespace vantry::scenes
