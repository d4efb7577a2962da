#include "scenes/templates/TrafficTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ProceduralAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/Timer.h"
#include "scenes/city/CityLayers.h"
#include "scenes/sounds/SoundLibrary.h"
#include "scenes/templates/CarLook.h"
#include "scenes/templates/HumanoidRig.h"
#include "scenes/templates/feedback/HitFeedback.h"
#include "scenes/templates/feedback/HitFlash.h"
#include "scenes/ui/MinimapRig.h"
#include "world/Car.h"
#include "world/Human.h"

namespace vantry::scenes {

namespace {

constexpr engine::Vector3 kCarSize{1.8f, 1.4f, 4.0f};
constexpr float kCarMass = 300.0f;
constexpr float kRamClearance = 0.2f;  // between the road and the ram trigger
// A 10 m/s kick for the 300 kg car.
constexpr float kCarDestructionForce = 3000.0f;
constexpr float kPedestrianRadius = 0.35f;
constexpr float kPedestrianHeight = 1.8f;

// Sparks and bits of metal thrown off a car as it is wrecked: a burst, once.
engine::ParticleSystem& AddWreckDebris(engine::SceneObject& car) {
    engine::SceneObject& o = car.CreateChild("Debris");
    o.GetTransform().SetLocalPosition({0.0f, 0.9f, 0.0f});
    o.GetTransform().SetLocalRotation(engine::QuatFromEuler({-90.0f, 0.0f, 0.0f}));  // up
    auto& bits = o.AddComponent<engine::ParticleSystem>();
    bits.playOnAwake = false;
    bits.loop = false;
    bits.duration = 0.5f;
    bits.emissionRate = 0.0f;
    bits.burstCount = 40;
    bits.maxParticles = 40;
    bits.startColor = {1.0f, 0.75f, 0.3f, 1.0f};
    bits.startSize = 0.18f;
    bits.startSpeed = 7.0f;
    bits.startLifetime = 0.9f;
    bits.lifetimeRandomness = 0.5f;
    bits.gravityModifier = 1.2f;
    bits.endSizeScale = 0.4f;
    bits.endAlpha = 0.0f;
    bits.shapeAngle = 60.0f;
    bits.simulationSpace = engine::ParticleSpace::World;
    return bits;
}

}  // namespace

engine::ObjectTemplate RegisterCarTemplate(engine::TemplateRegistry& registry) {
    // Copies take the paints in turn (the game's random numbers are left alone).
    auto made = std::make_shared<std::size_t>(0);
    return registry.Register(kCarTemplate, [made](engine::SceneObject& root) {
        root.SetLayer(CityLayers::kCar);
        auto& body = root.AddComponent<engine::RigidBody>();
        body.SetMass(kCarMass);
        auto& solid = root.AddComponent<engine::BoxCollider>();
        solid.SetSize(kCarSize);
        solid.SetCenter({0.0f, kCarSize.y * 0.5f, 0.0f});
        // Reaches a little past the body so a hero pressed against it is touched, and stops
        // short of the road so it is not forever testing its contact with the ground.
        auto& ram = root.AddComponent<engine::BoxCollider>();
        ram.SetIsTrigger(true);
        ram.SetSize({kCarSize.x + 0.3f, kCarSize.y - kRamClearance, kCarSize.z + 0.4f});
        ram.SetCenter({0.0f, (kCarSize.y + kRamClearance) * 0.5f, 0.0f});

        auto& car = root.AddComponent<Car>();
        car.speed = 6.0f;
        car.damping = 3.0f;
        car.destructionForce = kCarDestructionForce;
        car.onDestroyFx = kCarWreckFxTemplate;

        BuildCarModel(root, (*made)++);
        auto& blob = root.AddComponent<engine::BlobShadow>();
        blob.size = {2.6f, 4.8f};
        root.AddComponent<HitFlash>();
        auto& feedback = root.AddComponent<CarHitFeedback>();
        feedback.debris = &AddWreckDebris(root);
        feedback.mapMarker = &ui::AddMapMarkerChild(root, ui::MapMark::Car, CityLayers::kMapMarker);
    });
}

engine::ObjectTemplate RegisterPedestrianTemplate(engine::TemplateRegistry& registry) {
    // Copies take the crowd's looks in turn, so a pool of them is a varied crowd (and the
    // game's random numbers are left alone).
    auto made = std::make_shared<std::size_t>(0);
    return registry.Register(kPedestrianTemplate, [made](engine::SceneObject& root) {
        root.SetLayer(CityLayers::kHuman);
        // Kinematic: the agent moves it, and it still pushes the hero and reports contacts.
        root.AddComponent<engine::RigidBody>().SetIsKinematic(true);
        auto& capsule = root.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(kPedestrianRadius);
        capsule.SetHeight(kPedestrianHeight);
        capsule.SetCenter({0.0f, kPedestrianHeight * 0.5f, 0.0f});
        auto& agent = root.AddComponent<engine::NavAgent>();
        agent.radius = kPedestrianRadius;
        agent.height = kPedestrianHeight;
        agent.acceleration = 12.0f;
        agent.angularSpeed = 360.0f;
        auto& animator = root.AddComponent<engine::Animator>();
        animator.SetFloat("Speed", 0.0f);
        animator.SetInteger("RandAttack", 0);
        root.AddComponent<Timer>();

        auto& human = root.AddComponent<Human>();
        human.speed = 1.5f;
        human.health = 3.0f;
        human.damage = 2.0f;
        human.attackRangeDist = 1.6f;
        human.pursueRangeDist = 20.0f;
        human.soundOnGetHit.assign(SoundLibrary::HumanGetHit.begin(),
                                   SoundLibrary::HumanGetHit.end());
        human.soundOnDie.assign(SoundLibrary::HumanDie.begin(), SoundLibrary::HumanDie.end());

        const std::vector<HumanoidLook>& looks = CrowdLooks();
        // Its colliders are on the root: the rig's joints only move what is drawn.
        BuildHumanoidRig(root, looks[(*made)++ % looks.size()]).onlyDrawn = true;
        root.AddComponent<HitFlash>();
        root.AddComponent<PedestrianHitFeedback>().mapMarker =
            &ui::AddMapMarkerChild(root, ui::MapMark::Person, CityLayers::kMapMarker);
    });
}

engine::ObjectTemplate RegisterCarWreckFxTemplate(engine::TemplateRegistry& registry) {
    return registry.Register(kCarWreckFxTemplate, [](engine::SceneObject& root) {
        root.GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f});  // the cone points up
        auto& smoke = root.AddComponent<engine::ParticleSystem>();
        smoke.loop = false;
        smoke.duration = 1.0f;
        smoke.burstCount = 30;
        smoke.emissionRate = 0.0f;
        smoke.maxParticles = 60;
        smoke.startColor = {0.3f, 0.3f, 0.3f, 0.9f};
        smoke.startSize = 1.2f;
        smoke.startSpeed = 3.0f;
        smoke.startLifetime = 2.5f;
        smoke.lifetimeRandomness = 0.4f;
        smoke.endSizeScale = 3.0f;
        smoke.endAlpha = 0.0f;
        smoke.shapeAngle = 35.0f;
        smoke.simulationSpace = engine::ParticleSpace::World;
    });
}

void RegisterTrafficTemplates(engine::TemplateRegistry& registry) {
    if (!registry.Find(kCarTemplate)) RegisterCarTemplate(registry);
    if (!registry.Find(kPedestrianTemplate)) RegisterPedestrianTemplate(registry);
    if (!registry.Find(kCarWreckFxTemplate)) RegisterCarWreckFxTemplate(registry);
}

}  // namespace vantry::scenes
