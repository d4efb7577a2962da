#include "scenes/templates/HeroTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "scenes/templates/pig/PigModel.h"
#include "world/Jetpack.h"
#include "world/MakeDamage.h"
#include "world/Player.h"

namespace vantry::scenes {

namespace {
constexpr float kHeroLife = 20.0f;
constexpr float kHeroMass = 10.0f;
constexpr float kJetpackForce = 260.0f;  // newtons: lifts the 10 kg hero against gravity
}  // namespace

engine::ObjectTemplate RegisterHeroTemplate(engine::TemplateRegistry& registry) {
    return registry.Register(kHeroTemplate, [](engine::SceneObject& root) {
        root.SetTag("Player");
        auto& body = root.AddComponent<engine::RigidBody>();
        body.SetMass(kHeroMass);
        auto& capsule = root.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.4f);
        capsule.SetHeight(1.2f);
        capsule.SetCenter({0.0f, 0.6f, 0.0f});
        auto& locomotion = root.AddComponent<engine::LocomotionController>();
        locomotion.life = kHeroLife;
        root.AddComponent<engine::Animator>();

        pig::BuildPigModel(root);

        engine::SceneObject& jetpackModel = root.CreateChild("JetpackModel");
        jetpackModel.GetTransform().SetLocalPosition({0.0f, 0.8f, -0.45f});
        jetpackModel.AddComponent<engine::MeshRenderer>().mesh =
            engine::Primitives::Box({0.5f, 0.6f, 0.25f});

        auto& jetpack = root.AddComponent<Jetpack>();
        jetpack.force = kJetpackForce;
        jetpack.mode = engine::ForceMode::Force;

        auto& player = root.AddComponent<Player>();
        player.jetpack = &jetpack;
        player.jetpackGameobject = &jetpackModel;

        engine::SceneObject& snout = root.CreateChild("Snout");
        snout.GetTransform().SetLocalPosition({0.0f, 0.6f, 0.55f});
        snout.AddComponent<engine::SphereCollider>().SetRadius(0.35f);
        snout.AddComponent<MakeDamage>();
    });
}

}  // namespace vantry::scenes
