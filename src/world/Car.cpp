/*
 * Drives a pooled car along linked points, lets it ram the hero, and turns it into a thrown wreck
 * when its health runs out. OnEnable restores the state that a former use left behind, as the same
 * object is handed out again and again. `destroyed` ends driving, ramming and further hits, while
 * routines time the ram recharge and the return of car and effect.
 */
#include "world/Car.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Random.h"
#include "game/GameState.h"
#include "game/PopupController.h"
#include "utils/SoundController.h"
#include "utils/pool/ObjectPoolManager.h"
#include "world/Point.h"
#include "world/TrafficController.h"

namespace vantry {

namespace {
constexpr float kPopupSeconds = 2.0f;
}

Car::Car() : DAMAGE_STR(fmt::format("{}", DAMAGE)) {}

void Car::OnEnable() {
    destroyed = false;
    rb = GetComponent<engine::RigidBody>();
    health = 1.0f;
    // Held still by physics for its first frame, wherever the spawner puts it.
    if (rb) rb->SetIsKinematic(true);
    StartRoutine(NonRigidbodyCar());
    // The recharge routine stops when the car is disabled, so a car recycled in mid-recharge would
    // otherwise never ram again.
    canAttack = true;
}

void Car::OnDisable() {
    // The routine that would release the effect stops with the car: the pool takes it back at
    // its next update instead.
    if (pendingFx && pendingFx->ActiveSelf())
        ObjectPoolManager::Instance()->Release(*pendingFx, 0.0f);
    pendingFx.Reset();
}

engine::Routine Car::NonRigidbodyCar() {
    co_await engine::NextFrame{};
    if (rb) rb->SetIsKinematic(false);
}

engine::Vector3 Car::Position() const {
    return GetTransform().Position();
}

void Car::Move() {
    if (destroyed || !target) return;
    engine::Transform& t = GetTransform();
    const engine::Vector3 d = target->GetTransform().Position() - t.Position();
    // A zero direction has no look rotation, so the turn is skipped when the car is exactly on its
    // target.
    if (d != engine::Vec3::Zero) {
        const engine::Quaternion look = engine::QuatLookRotation(d, engine::Vec3::Up);
        // The share of the remaining turn made this frame: damping 1 at 0.02 s gives 0.02, and
        // damping 60 would give 1.2, which is clamped to a full turn.
        const float factor = engine::Clamp01(engine::Time::DeltaTime() * damping);
        t.SetRotation(glm::slerp(t.Rotation(), look, factor));
    }
    if (glm::length(d) <= kReachDistance) {
        // The last point has no successor, so the target becomes null and Move does nothing from
        // then on.
        target = target->nextPoint;
        return;
    }
    // Moves along the car's own forward axis, not straight at the target, so a slow turn makes a
    // wide curve.
    t.Translate(engine::Vec3::Forward * (speed * engine::Time::DeltaTime()), engine::Space::Self);
}

void Car::OnTriggerEnter(engine::Collider& other) {
    if (destroyed || !canAttack) return;
    // A substring test: any tag that contains TAG counts.
    if (other.Tag().find(TAG) == std::string::npos) return;
    auto* victim = other.GetComponentInParent<IDamagable>();
    // Every collider tagged for the hero sits under the hero's IDamagable; anything else is a
    // scene mistake, not a ram.
    if (!victim) return;
    if (controller && controller->popup) {
        controller->popup->Show(victim->Position(), DAMAGE_STR, engine::Color::Red(), kPopupSeconds,
                                0.0f);
    }
    victim->GetHit(this, DAMAGE);
    StartRoutine(RechargeAttack());
}

engine::Routine Car::RechargeAttack() {
    canAttack = false;
    co_await engine::WaitSeconds{kRechargeSeconds};
    canAttack = true;
}

// Hits on a wreck are ignored, so its points are scored once. From health 1, a hit of 0.4 leaves
// 0.6, while a hit of 1 wrecks the car.
void Car::GetHit(IDamagable* damager, float damage) {
    if (destroyed) return;
    health -= damage;
    if (health <= 0.0f) {
        // Without a damager the car's own position is used, which leaves only the upward part of
        // the throw.
        Interract(damager ? damager->Position() : Position(), destructionForce);
        StartRoutine(ReturningInPull());
        GameState::instance->AddScores(kWreckPoints);
    }
    const float volume = engine::Random::Range(0.8f, 1.2f);
    const float pitch = engine::Random::Range(0.8f, 1.2f);
    SoundController::Instance()->PlayAt("carHit", volume, pitch, Position());
}

engine::Routine Car::ReturningInPull() {
    co_await engine::WaitSeconds{kReturnSeconds};
    if (controller) {
        controller->ReturnInPull(*this);
    } else {
        // A car with no traffic controller goes back to the pool directly.
        ObjectPoolManager::Instance()->Release(GetSceneObject());
    }
}

void Car::Interract(const engine::Vector3& destroyerPosition, float force) {
    if (!rb) rb = GetComponent<engine::RigidBody>();
    if (!rb) {
        auto& added = GetSceneObject().AddComponent<engine::RigidBody>();
        added.SetMass(kFallbackMass);
        rb = &added;
    }
    destroyed = true;
    GameState::instance->AddCarDestroyed();
    if (!onDestroyFx.empty()) {
        engine::SceneObject* fx =
            ObjectPoolManager::Instance()->Acquire(onDestroyFx, Position(), engine::QuatIdentity());
        if (fx) {
            // Remembered so that OnDisable can release the effect if the car goes first; both wait
            // the same time.
            pendingFx = fx;
            StartRoutine(ResetObject(kReturnSeconds, fx));
        }
    }
    // The 2 units of lift tilt the throw: a destroyer 2 units away at the same height sends the
    // car up at 45 degrees.
    const engine::Vector3 away =
        engine::Normalized(Position() + 2.0f * engine::Vec3::Up - destroyerPosition);
    rb->AddForce(away * force, engine::ForceMode::Impulse);
}

engine::Routine Car::ResetObject(float time, engine::Ref<engine::SceneObject> fx) {
    co_await engine::WaitSeconds{time};
    if (fx) ObjectPoolManager::Instance()->Release(*fx);
    // Cleared only if it is still this effect, so a newer one stays tracked.
    if (pendingFx == fx) pendingFx.Reset();
}

}  // namespace vantry
