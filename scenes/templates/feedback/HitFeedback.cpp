/*
 * Turns changes in the actors' state into visible feedback. In LateUpdate each component compares
 * its actor's health, or its wreck flag, with the value saved a frame earlier; a drop or a fresh
 * wreck sets off the flash and the camera shake, so one change is answered once. The flash,
 * animator, markers and debris are optional and skipped when missing, while a missing Human,
 * Player or Car makes LateUpdate return at once.
 */
#include "scenes/templates/feedback/HitFeedback.h"

#include "engine/anim/AnimParams.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/render/ParticleSystem.h"
#include "scenes/templates/CarLook.h"
#include "scenes/templates/feedback/HitFlash.h"
#include "world/Car.h"
#include "world/FollowCamera.h"
#include "world/Human.h"
#include "world/Jetpack.h"
#include "world/Player.h"

namespace vantry::scenes {
namespace {
constexpr engine::Color kStruck{1.0f, 1.0f, 1.0f};
constexpr engine::Color kHurt{1.0f, 0.15f, 0.1f};
}  // namespace

void PedestrianHitFeedback::OnEnable() {
    human_ = GetComponent<Human>();
    animator_ = GetComponent<engine::Animator>();
    flash_ = GetComponent<HitFlash>();
    // The Human resets its health when it is enabled, before or after us: read it next frame.
    lastHealth_ = -1.0f;
    if (mapMarker) mapMarker->SetActive(true);
}

void PedestrianHitFeedback::LateUpdate() {
    if (!human_) return;
    const float health = human_->currHealth;
    // A negative lastHealth_ marks the first frame after enabling, which just records the health.
    // A fall from 3 to 1 is a hit; from 1 to 0 or below is the kill, which has no flinch.
    if (lastHealth_ >= 0.0f && health < lastHealth_) {
        const bool killed = health <= 0.0f;
        if (flash_) flash_->Flash(kStruck);
        FollowCamera::ShakeMain(killed ? kKillShake : kHitShake);
        if (!killed && animator_) animator_->SetTrigger(engine::AnimParams::Hit);
        if (killed && mapMarker) mapMarker->SetActive(false);
    }
    lastHealth_ = health;
}

void HeroHitFeedback::Start() {
    player_ = GetComponent<Player>();
    jetpack_ = GetComponent<Jetpack>();
    locomotion_ = GetComponent<engine::LocomotionController>();
    animator_ = GetComponent<engine::Animator>();
    flash_ = GetComponent<HitFlash>();
    if (player_) lastHealth_ = player_->Health();
}

void HeroHitFeedback::LateUpdate() {
    if (!player_) return;
    const float health = player_->Health();
    if (health < lastHealth_) {
        if (flash_) flash_->Flash(kHurt);
        FollowCamera::ShakeMain(kHitShake);
        if (animator_ && health > 0.0f) animator_->SetTrigger(engine::AnimParams::Hit);
    }
    lastHealth_ = health;
    if (animator_) {
        // Worked out every frame, not just on a hit, so the flag drops as soon as the jetpack
        // stops or the hero lands or dies.
        const bool flying = jetpack_ && jetpack_->Active() && locomotion_ &&
                            locomotion_->IsInAir() && !locomotion_->IsDead();
        animator_->SetBool(engine::AnimParams::Flying, flying);
    }
}

void CarHitFeedback::OnEnable() {
    car_ = GetComponent<Car>();
    flash_ = GetComponent<HitFlash>();
    wasWrecked_ = false;
    if (debris) debris->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
    if (mapMarker) mapMarker->SetActive(true);
}

void CarHitFeedback::LateUpdate() {
    if (!car_) return;
    const bool wrecked = car_->destroyed;
    // Acts on the change to destroyed, so a car that stays wrecked is not flashed again in later
    // frames.
    if (wrecked && !wasWrecked_) {
        if (auto* wheels = GetComponent<CarWheels>()) wheels->SetWrecked(true);
        if (flash_) flash_->Flash(kStruck, HitFlash::kSeconds * 1.5f);
        FollowCamera::ShakeMain(kWreckShake);
        if (debris) debris->Play();
        if (mapMarker) mapMarker->SetActive(false);
    }
    wasWrecked_ = wrecked;
}

}  // namespace vantry::scenes
