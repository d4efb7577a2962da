#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "world/IDamagable.h"
#include "world/MovingObject.h"

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

namespace vantry {

class Timer;

// The pedestrian: walks its path network (forwards or backwards, drawn on every hand-out) on
// its navigation agent. The first one to hit it becomes its enemy for good: it pursues the enemy
// at double speed within `pursueRangeDist`, attacks within `attackRangeDist` at most every 2 s,
// and never goes back to its path. At 0 hit points it dies, reports the kill and returns to the
// pool 5 s later.
//
// The template needs a NavAgent, an Animator (float "Speed", triggers "Death" and "Attack",
// integer "RandAttack"), a Timer and a solid collider the hero's attack can touch.
class Human : public MovingObject, public IDamagable {
public:
    enum class State : std::int32_t {
        Idle = 0,
        Move = 1,
        Attack = 2,
        Death = 3,
        Pursue = 4,
        Attacking = 5,
    };
    enum class MoveDirection : std::int32_t {
        Forward = 0,   // follows nextPoint
        Opposite = 1,  // follows previousPoint
    };

    // Scene data.
    std::vector<std::string> soundOnGetHit;
    std::vector<std::string> soundOnDie;
    float damage = 1.0f;
    float health = 1.0f;
    float attackRangeDist = 1.0f;
    float pursueRangeDist = 10.0f;

    // Runtime.
    float currHealth = 0.0f;
    engine::Ref<Timer> timerAttack;
    engine::Ref<engine::NavAgent> agent;
    MoveDirection direction = MoveDirection::Forward;
    float attackRangeSqrDist = 0.0f;
    float pursueRangeSqrDist = 0.0f;
    engine::Ref<engine::Animator> animator;
    std::int32_t animSpeed = 0;
    std::int32_t animDeath = 0;
    std::int32_t animAttck = 0;
    std::int32_t animRandAttck = 0;
    State currentState = State::Idle;
    engine::Ref<IDamagable> enemy;

    bool Dead() const { return currHealth <= 0.0f; }

    void Move() override;
    void GetHit(IDamagable* damager, float damage) override;
    engine::Vector3 Position() const override;

protected:
    void OnEnable() override;
    void Start() override;

private:
    void SetState(State newState);
    bool IsInAttackRange() const;
    bool IsInPursueRange() const;
    bool CanAttack();
    void Attack(float damage);
    // Active, enabled and on the navigation mesh.
    bool AgentUsable() const;
    void PlayRandom(const std::vector<std::string>& sounds) const;
    void ShowDamage(const engine::Vector3& at, float damage) const;

    engine::Routine Attacking();
    engine::Routine Death();

    static constexpr float kRetargetDistance = 4.0f;
    static constexpr float kAttackCooldown = 2.0f;
    static constexpr float kAttackSeconds = 1.5f;
    static constexpr float kReturnSeconds = 5.0f;
    static constexpr int kKillPoints = 15;
};

}  // namespace vantry
