/*
 * Turns the fly button into thrust. FixedUpdate reads the button's press and release, keeps the
 * result in currentFlyState, and adds force on each step while that is true. Flames and sound
 * start and stop on the same two events, not on every step. Start switches the jetpack off, so
 * switching it on counts only afterwards.
 */
#include "world/Jetpack.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/render/ParticleSystem.h"

namespace vantry {

namespace {
constexpr float kTakeOffImpulse = 100.0f;  // times the physics step length
constexpr float kTakeOffLift = 2.0f;       // units along the hero's own up axis
constexpr float kForwardShare = 0.2f;      // of the hero's forward in the thrust direction
}  // namespace

void Jetpack::SetActive(bool value) {
    active = value;
    StopFlames();
    // Once off, the button's release is no longer read: a looping jet must not outlive it.
    if (!value) StopSound();
}

void Jetpack::Start() {
    active = false;
    rb = GetComponent<engine::RigidBody>();
    animal = GetComponent<engine::LocomotionController>();
    StopFlames();
}

void Jetpack::OnEnable() {
    StopFlames();
    StopSound();
}

void Jetpack::OnDisable() {
    StopSound();
}

void Jetpack::FixedUpdate() {
    if (!active) return;
    const bool down = engine::Input::GetButtonDown(FLYING);
    const bool up = engine::Input::GetButtonUp(FLYING);
    if (down) {
        currentFlyState = true;
        // Only a press on the ground gets the kick and the lift; a press in the air goes straight
        // to thrust.
        if (!animal->IsInAir()) {
            // Scaled by the step length, the impulse equals a force of 100 acting for one physics
            // step.
            rb->AddForce(engine::Vec3::Up * (kTakeOffImpulse * engine::Time::kFixedDeltaTime),
                         engine::ForceMode::Impulse);
            GetTransform().Translate(engine::Vec3::Up * kTakeOffLift);
            if (animal->IsSwimming()) animal->SetSwimming(false);
        }
        PlayFlames();
        if (jetpackSound && !jetpackSound->IsPlaying()) jetpackSound->Play();
    }
    // Handled after the press, so a press and release seen in the same step end with thrust off.
    if (up) {
        currentFlyState = false;
        StopFlames();
        StopSound();
    }
    if (currentFlyState) {
        // Normalizing keeps the push at exactly `force`: for a level hero the direction is about
        // 0.98 up and 0.2 forward.
        const engine::Vector3 direction =
            engine::Normalized(engine::Vec3::Up + GetTransform().Forward() * kForwardShare);
        rb->AddForce(direction * force, mode);
    }
}

void Jetpack::PlayFlames() {
    for (const auto& p : particles) {
        if (p) p->Play();
    }
}

void Jetpack::StopFlames() {
    for (const auto& p : particles) {
        if (p) p->Stop();
    }
}

void Jetpack::StopSound() {
    if (jetpackSound && jetpackSound->IsPlaying()) jetpackSound->Stop();
}

}  // namespace vantry
