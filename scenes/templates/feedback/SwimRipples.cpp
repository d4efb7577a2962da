/*
 * Draws two spreading rings and a spray round a swimming creature. AddTo builds the child objects,
 * with the rings hidden; after that LateUpdate decides each frame whether the creature swims in a
 * known water volume, and Show acts when that answer changes. While shown, one clock, time_,
 * drives both rings, and their place, size and opacity are worked out anew from it each frame.
 * Without a LocomotionController, looked up in Start, the effect stays hidden.
 */
#include "scenes/templates/feedback/SwimRipples.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/locomotion/WaterVolume.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace vantry::scenes {
namespace {

constexpr float kRingAlpha = 0.5f;
constexpr float kRingLift = 0.02f;    // over the surface, so the water does not hide it
constexpr float kSmallest = 0.55f;    // a ring's radius as it leaves the body, metres
constexpr float kWidest = 1.6f;       // and as it fades out
constexpr float kSplashSpeed = 0.4f;  // m/s: slower, no splash
constexpr engine::Color kFoam{0.92f, 0.96f, 1.0f, 1.0f};

// A flat ring of radius 1 and width 0.1, facing up; shared.
std::shared_ptr<engine::Mesh> RingMesh() {
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        engine::MeshBuilder b;
        constexpr int kSegments = 40;
        constexpr float kInner = 0.9f;
        auto at = [](float radius, int i) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                            static_cast<float>(kSegments);
            return engine::Vector3{radius * std::cos(a), 0.0f, radius * std::sin(a)};
        };
        for (int i = 0; i < kSegments; ++i) {
            // The last segment ends at i + 1 = 40, a full turn, so the ring closes on its first
            // edge.
            b.AddQuad(at(kInner, i), at(kInner, i + 1), at(1.0f, i + 1), at(1.0f, i));
        }
        return b.Build("Ripple");
    }();
    return mesh;
}

}  // namespace

SwimRipples& SwimRipples::AddTo(engine::SceneObject& creature) {
    auto& ripples = creature.AddComponent<SwimRipples>();
    for (int i = 0; i < kRings; ++i) {
        engine::SceneObject& ring = creature.CreateChild("Ripple");
        auto& renderer = ring.AddComponent<engine::MeshRenderer>();
        renderer.mesh = RingMesh();
        renderer.blobShadow = false;
        renderer.castShadows = false;
        // Its own material: each ring fades by itself.
        auto material = std::make_shared<engine::Material>(engine::Shaders::UnlitTransparent);
        material->SetColor(kFoam.WithAlpha(0.0f));
        renderer.SetSharedMaterial(std::move(material));
        // Inactive to match shown_, which starts false: Show(false) returns early then and would
        // leave the rings visible.
        ring.SetActive(false);
        ripples.rings[static_cast<std::size_t>(i)] = &renderer;
    }
    engine::SceneObject& spray = creature.CreateChild("Splash");
    spray.GetTransform().SetLocalRotation(engine::QuatFromEuler({-70.0f, 0.0f, 0.0f}));  // up
    auto& splash = spray.AddComponent<engine::ParticleSystem>();
    splash.playOnAwake = false;
    splash.simulationSpace = engine::ParticleSpace::World;
    splash.emissionRate = 24.0f;
    splash.maxParticles = 30;
    splash.startColor = kFoam.WithAlpha(0.85f);
    splash.startSize = 0.16f;
    splash.startSpeed = 2.2f;
    splash.startLifetime = 0.35f;
    splash.lifetimeRandomness = 0.4f;
    splash.gravityModifier = 0.8f;
    splash.shapeAngle = 30.0f;
    splash.shapeRadius = 0.2f;
    splash.endSizeScale = 0.5f;
    splash.endAlpha = 0.0f;
    ripples.splash = &splash;
    return ripples;
}

void SwimRipples::Start() {
    locomotion_ = GetComponent<engine::LocomotionController>();
}

void SwimRipples::OnDisable() {
    Show(false);
}

void SwimRipples::Show(bool shown) {
    // LateUpdate calls this every frame, so an unchanged state has to return before time_ is
    // reset; otherwise the rings would never grow.
    if (shown == shown_) return;
    shown_ = shown;
    for (auto& ring : rings) {
        if (ring) ring->GetSceneObject().SetActive(shown);
    }
    // Showing does not start the splash: LateUpdate does that once the creature is fast enough.
    if (splash && !shown) splash->Stop();
    time_ = 0.0f;
}

void SwimRipples::LateUpdate() {
    const bool swimming = locomotion_ && locomotion_->IsSwimming() && !locomotion_->IsDead();
    const engine::Vector3 at = GetTransform().Position();
    // The volume found last is kept while it still contains the creature, so the search through
    // the scene runs only when swimming outside it. If no volume matches, water_ stays null and
    // the effect is hidden.
    if (swimming && (!water_ || !water_->Contains(at, 1.0f))) {
        water_ = nullptr;
        for (engine::WaterVolume* w : engine::FindObjectsOfType<engine::WaterVolume>()) {
            if (w->Contains(at, 1.0f)) water_ = w;
        }
    }
    Show(swimming && water_);
    if (!shown_) return;

    time_ += engine::Time::DeltaTime();
    const float surface = water_->SurfaceHeight() + kRingLift;
    for (int i = 0; i < kRings; ++i) {
        engine::MeshRenderer* ring = rings[static_cast<std::size_t>(i)].Get();
        if (!ring) continue;
        // The rings are half a cycle apart: at time_ 0 their ages are 0 and 0.5, and 0.7 s later
        // they are 0.5 and 0, so one leaves the body while the other is half spread.
        const float age = std::fmod(time_ / kRingSeconds + static_cast<float>(i) / kRings, 1.0f);
        engine::Transform& t = ring->GetTransform();
        // Position and rotation are set in world space each frame because the rings are children
        // of the creature and would otherwise turn and tilt with it.
        t.SetPosition({at.x, surface, at.z});
        t.SetRotation(engine::QuatIdentity());
        // The mesh has radius 1, so the scale gives the radius: at age 0.5 it is 0.55 + 1.05 * 0.5
        // = 1.075, and the alpha below is 0.25.
        t.SetLocalScale(engine::Vector3{kSmallest + (kWidest - kSmallest) * age});
        ring->GetSharedMaterial()->SetColor(kFoam.WithAlpha(kRingAlpha * (1.0f - age)));
    }
    if (splash) {
        const engine::Vector3 ahead = GetTransform().Forward() * splashAhead;
        // The height comes from the water and not from the forward direction, so the spray stays
        // on the surface when the creature pitches.
        splash->GetTransform().SetPosition({at.x + ahead.x, surface, at.z + ahead.z});
        const bool paddling = locomotion_->CurrentSpeed() > kSplashSpeed;
        // Checking IsEmitting makes Play run on the change to paddling and not again in each
        // frame.
        if (paddling && !splash->IsEmitting()) splash->Play();
        if (!paddling && splash->IsEmitting()) splash->Stop();
    }
}

}  // namespace vantry::scenes
