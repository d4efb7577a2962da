#include "scenes/templates/HeroTemplate.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ProceduralAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "menu/PlayerUpgrades.h"
#include "menu/customization/PlayerCustomization.h"
#include "scenes/sounds/SoundLibrary.h"
#include "scenes/templates/JetpackLook.h"
#include "scenes/templates/PigRig.h"
#include "scenes/templates/RigParts.h"
#include "scenes/templates/feedback/HitFeedback.h"
#include "scenes/templates/feedback/HitFlash.h"
#include "scenes/templates/feedback/SwimRipples.h"
#include "world/Destroyer.h"
#include "world/Jetpack.h"
#include "world/MakeDamage.h"
#include "world/Player.h"
#include "world/TargetPointer.h"

namespace vantry::scenes {

namespace {
constexpr float kHeroLife = 20.0f;
constexpr float kHeroMass = 10.0f;
// Newtons: 1.3 g for the 10 kg hero, so holding the button climbs gently; the controller's air
// drag holds the climb near 6 m/s and the forward drift near 5 m/s.
constexpr float kJetpackForce = 130.0f;
// The body: an upright capsule whose underside is above the feet by the height of a climbable
// ledge, so the legs carry it over one (see LocomotionController), and a sphere round the head
// so the snout stops at walls. Both stay clear of slopes up to 35°.
constexpr float kStepHeight = 0.3f;
constexpr float kBodyRadius = 0.35f;
constexpr float kBodyTop = 1.05f;
constexpr engine::Vector3 kHeadCentre{0.0f, 0.72f, 0.55f};
constexpr float kHeadRadius = 0.25f;
constexpr float kSlopeLimit = 35.0f;
// N·s: throws a 50 kg prop at about 8 m/s.
constexpr float kExplosionForce = 400.0f;

// The jet's loop from the game's sound library (made on first use).
engine::AudioClip* JetSoundClip() {
    engine::AssetStore& assets = engine::Engine::Current().Assets();
    const std::string name(SoundLibrary::Jetpack);
    if (auto* clip = assets.Find<engine::AudioClip>(name)) return clip;
    SoundLibrary::CreateAll(assets);
    return assets.Find<engine::AudioClip>(name);
}

// The flame under one nozzle of the jetpack model: off until the fly button is held.
void AddFlame(engine::SceneObject& jetpack, float x, Jetpack& owner) {
    engine::SceneObject& nozzle = jetpack.CreateChild("Flame");
    nozzle.GetTransform().SetLocalPosition(kJetpackFlameAt + engine::Vector3{x, 0.0f, 0.0f});
    nozzle.GetTransform().SetLocalRotation(engine::QuatFromEuler({kJetpackFlamePitch, 0.0f, 0.0f}));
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
    owner.particles.emplace_back(&flame);
}
// What the mission wants next, for the display's pointer (TargetIndicator) to show.
void AddTargetPointer(engine::SceneObject& hero) {
    engine::SceneObject& holder = hero.CreateChild("TargetPointer");
    holder.AddComponent<TargetPointer>().hero = &hero.GetTransform();
}

}  // namespace

engine::ObjectTemplate RegisterHeroTemplate(engine::TemplateRegistry& registry) {
    return registry.Register(kHeroTemplate, [](engine::SceneObject& root) {
        root.SetTag("Player");
        auto& body = root.AddComponent<engine::RigidBody>();
        body.SetMass(kHeroMass);
        auto& capsule = root.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(kBodyRadius);
        capsule.SetHeight(kBodyTop - kStepHeight);
        capsule.SetCenter({0.0f, (kBodyTop + kStepHeight) * 0.5f, 0.0f});
        engine::SceneObject& headGuard = root.CreateChild("HeadGuard");
        headGuard.GetTransform().SetLocalPosition(kHeadCentre);
        headGuard.AddComponent<engine::SphereCollider>().SetRadius(kHeadRadius);
        auto& locomotion = root.AddComponent<engine::LocomotionController>();
        locomotion.life = kHeroLife;
        locomotion.stepHeight = kStepHeight;
        locomotion.footRadius = 0.25f;  // inside the body's width
        locomotion.slopeLimit = kSlopeLimit;
        root.AddComponent<engine::Animator>();

        PigRig pig = BuildPigRig(root);
        locomotion.attackSeconds = pig.animation->attackSeconds;

        engine::SceneObject& jetpackModel =
            AddPart(*pig.model, "JetpackModel", JetpackMesh(), RigMaterial(engine::Color::White()),
                    {0.0f, 0.24f, -0.1f});
        pig::RideOnBody(pig.look, jetpackModel.GetTransform());
        auto& jetpack = root.AddComponent<Jetpack>();
        jetpack.force = kJetpackForce;
        jetpack.mode = engine::ForceMode::Force;
        AddFlame(jetpackModel, -kJetpackNozzleX, jetpack);
        AddFlame(jetpackModel, kJetpackNozzleX, jetpack);
        // On the model, so hiding the jetpack silences it too.
        auto& sound = jetpackModel.AddComponent<engine::AudioSource>();
        sound.clip = JetSoundClip();
        sound.loop = true;
        sound.volume = 0.6f;
        // From the hero's back.
        sound.spatialBlend = 1.0f;
        sound.minDistance = SoundLibrary::kFullWithin;
        sound.maxDistance = SoundLibrary::kFadesOutAt;
        jetpack.jetpackSound = &sound;

        auto& player = root.AddComponent<Player>();
        player.jetpack = &jetpack;
        player.jetpackGameobject = &jetpackModel;

        // The attack trigger rides on the head, so the butt sweeps it forwards; the controller
        // enables it only while a swing lasts.
        engine::SceneObject& snout = pig.head->CreateChild("AttackTrigger");
        snout.GetTransform().SetLocalPosition({0.0f, -0.05f, 0.22f});
        auto& trigger = snout.AddComponent<engine::SphereCollider>();
        trigger.SetRadius(0.3f);
        trigger.SetIsTrigger(true);
        snout.AddComponent<MakeDamage>();
        locomotion.attackCollider = &trigger;

        // Props are smashed by a touch: a trigger a little wider than the body.
        engine::SceneObject& smasher = root.CreateChild("Destroyer");
        auto& reach = smasher.AddComponent<engine::SphereCollider>();
        reach.SetRadius(0.75f);
        reach.SetCenter({0.0f, 0.6f, 0.0f});
        reach.SetIsTrigger(true);
        smasher.AddComponent<Destroyer>().explosionForce = kExplosionForce;

        AddTargetPointer(root);

        // A hit taken flashes the pig red and shakes the camera.
        root.AddComponent<HitFlash>();
        root.AddComponent<HeroHitFeedback>();
        // Swimming, it rings the water round it and splashes.
        SwimRipples::AddTo(root);

        // The statistics (speeds, life, jetpack time, attack, score multiplier) follow the
        // upgrades bought.
        root.AddComponent<PlayerUpgrades>();

        // The look worn: the skin, the hat and the body shape saved from the menu.
        auto& look = root.AddComponent<Quillmarsh::Menu::Customization::PlayerCustomization>();
        look.tuskTransform = pig.look.hatMount;
        look.playerSkinnedMeshRenderer = pig.look.body;
    });
}

}  // namespace vantry::scenes
