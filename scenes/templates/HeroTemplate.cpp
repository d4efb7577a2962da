#include "scenes/templates/HeroTemplate.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "scenes/sounds/SoundLibrary.h"
#include "world/Destroyer.h"
#include "world/Jetpack.h"
#include "world/MakeDamage.h"
#include "world/Player.h"

namespace vantry::scenes {

namespace {
constexpr float kHeroLife = 20.0f;
constexpr float kHeroMass = 10.0f;
constexpr float kJetpackForce = 260.0f;  // newtons: lifts the 10 kg hero against gravity
// N·s: throws a 50 kg prop at about 8 m/s.
constexpr float kExplosionForce = 400.0f;

// The flame under one nozzle of the jetpack model: off until the fly button is held.
engine::ParticleSystem& AddFlame(engine::SceneObject& jetpackModel, float x) {
    engine::SceneObject& nozzle = jetpackModel.CreateChild("Flame");
    nozzle.GetTransform().SetLocalPosition({x, -0.35f, 0.0f});
    nozzle.GetTransform().SetLocalRotation(engine::QuatFromEuler({90.0f, 0.0f, 0.0f}));
    auto& flame = nozzle.AddComponent<engine::ParticleSystem>();
    flame.playOnAwake = false;
    flame.emissionRate = 40.0f;
    flame.startSpeed = 3.0f;
    flame.startSize = 0.2f;
    flame.startLifetime = 0.3f;
    flame.shapeAngle = 8.0f;
    flame.startColor = {1.0f, 0.55f, 0.1f, 1.0f};
    flame.endSizeScale = 0.2f;
    flame.endAlpha = 0.0f;
    return flame;
}

// The jet's loop from the game's sound library (made on first use).
engine::AudioClip* JetSoundClip() {
    engine::AssetStore& assets = engine::Engine::Current().Assets();
    const std::string name(SoundLibrary::Jetpack);
    if (auto* clip = assets.Find<engine::AudioClip>(name)) return clip;
    SoundLibrary::CreateAll(assets);
    return assets.Find<engine::AudioClip>(name);
}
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

        engine::SceneObject& model = root.CreateChild("Model");
        model.GetTransform().SetLocalPosition({0.0f, 0.6f, 0.0f});
        model.AddComponent<engine::MeshRenderer>().mesh = engine::Primitives::Capsule(0.4f, 1.2f);

        engine::SceneObject& jetpackModel = root.CreateChild("JetpackModel");
        jetpackModel.GetTransform().SetLocalPosition({0.0f, 0.8f, -0.45f});
        jetpackModel.AddComponent<engine::MeshRenderer>().mesh =
            engine::Primitives::Box({0.5f, 0.6f, 0.25f});

        auto& jetSound = jetpackModel.AddComponent<engine::AudioSource>();
        jetSound.clip = JetSoundClip();
        jetSound.loop = true;

        auto& jetpack = root.AddComponent<Jetpack>();
        jetpack.force = kJetpackForce;
        jetpack.mode = engine::ForceMode::Force;
        jetpack.jetpackSound = &jetSound;
        jetpack.particles = {&AddFlame(jetpackModel, -0.14f), &AddFlame(jetpackModel, 0.14f)};

        auto& player = root.AddComponent<Player>();
        player.jetpack = &jetpack;
        player.jetpackGameobject = &jetpackModel;

        engine::SceneObject& snout = root.CreateChild("Snout");
        snout.GetTransform().SetLocalPosition({0.0f, 0.6f, 0.55f});
        snout.AddComponent<engine::SphereCollider>().SetRadius(0.35f);
        snout.AddComponent<MakeDamage>();

        // Props are smashed by a touch: a trigger a little wider than the body.
        engine::SceneObject& smasher = root.CreateChild("Destroyer");
        auto& reach = smasher.AddComponent<engine::SphereCollider>();
        reach.SetRadius(0.75f);
        reach.SetCenter({0.0f, 0.6f, 0.0f});
        reach.SetIsTrigger(true);
        smasher.AddComponent<Destroyer>().explosionForce = kExplosionForce;
    });
}

}  // namespace vantry::scenes
