#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "world/IDamagable.h"
#include "world/MovingObject.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace vantry {

// The traffic car: drives from point to point along `nextPoint` links, rams the hero when a
// trigger contact with it begins (3 damage, at most once per 2 s), and is wrecked by hits that
// take its 1 hit point: thrown up and away, reported to the game state, back in the pool 5 s
// later. Every hand-out from the pool makes it a fresh, intact car.
//
// The template needs a rigid body (held kinematic for the first frame after each enable), a
// solid collider the hero's attack can touch and a trigger collider for the rams.
class Car : public MovingObject, public IDamagable {
public:
    static constexpr const char* TAG = "Player";
    static constexpr float DAMAGE = 3.0f;

    // Scene data.
    float destructionForce = 0.0f;  // impulse of the wreck, N·s
    std::string onDestroyFx;        // pool name of the wreck effect; empty for none
    float damping = 1.0f;           // turning rate factor

    // Runtime.
    engine::Ref<engine::RigidBody> rb;
    float health = 1.0f;
    bool destroyed = false;
    const std::string DAMAGE_STR;
    bool canAttack = true;

    Car();

    void Move() override;
    void GetHit(IDamagable* damager, float damage) override;
    engine::Vector3 Position() const override;

    // Wrecks the car and throws it away from `destroyerPosition` with an impulse of `force`.
    void Interract(const engine::Vector3& destroyerPosition, float force);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine NonRigidbodyCar();
    engine::Routine RechargeAttack();
    engine::Routine ReturningInPull();
    engine::Routine ResetObject(float time, engine::Ref<engine::SceneObject> fx);

    // The wreck effect still out, so a car recycled before its release does not keep it.
    engine::Ref<engine::SceneObject> pendingFx;

    static constexpr float kReachDistance = 3.0f;
    static constexpr float kRechargeSeconds = 2.0f;
    static constexpr float kReturnSeconds = 5.0f;
    static constexpr float kFallbackMass = 50.0f;
    static constexpr int kWreckPoints = 10;
};

}  // namespace vantry
