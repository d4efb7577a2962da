/*
 * Runs a pedestrian as a small state machine. Move() picks the next state from the enemy and its
 * distance, and SetState() applies that state's effect on the agent and animator at once. Being
 * hit supplies the enemy, which turns path walking into pursuit and attack. Attacks and death
 * finish in routines that wait before changing state or handing the object back. The health check
 * at the head of Move() and GetHit() keeps a dead pedestrian from acting or scoring again.
 */
#include "world/Human.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/Random.h"
#include "game/GameState.h"
#include "game/PopupController.h"
#include "game/Timer.h"
#include "utils/SoundController.h"
#include "utils/pool/ObjectPoolManager.h"
#include "world/Point.h"
#include "world/TrafficController.h"

namespace vantry {

namespace {
constexpr float kPopupSeconds = 2.0f;
constexpr int kAttackVariants = 4;  // "RandAttack" takes 0 … 3

float SquaredDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = a - b;
    return glm::dot(d, d);
}
}  // namespace

// Clears what the previous use of a pooled object left behind: without this it would come back
// with its old enemy and no health.
void Human::OnEnable() {
    direction = engine::Random::Value() > 0.5f ? MoveDirection::Forward : MoveDirection::Opposite;
    enemy.Reset();
    currHealth = health;
}

void Human::Start() {
    agent = GetComponent<engine::NavAgent>();
    if (agent) agent->speed = speed;
    animator = GetComponent<engine::Animator>();
    timerAttack = GetComponent<Timer>();
    animSpeed = engine::Animator::StringToHash("Speed");
    animDeath = engine::Animator::StringToHash("Death");
    animAttck = engine::Animator::StringToHash("Attack");
    animRandAttck = engine::Animator::StringToHash("RandAttack");
    currentState = State::Idle;
    // Ranges are squared once here, so that the checks need no square root; changing a range
    // distance later has no effect on them. A pursue range of 10 is stored as 100, and an enemy 8
    // units off gives 64, which is inside.
    attackRangeSqrDist = attackRangeDist * attackRangeDist;
    pursueRangeSqrDist = pursueRangeDist * pursueRangeDist;
    // A fresh pedestrian waits a whole cool-down before its first attack.
    if (timerAttack) timerAttack->SetCooldown(kAttackCooldown);
}

engine::Vector3 Human::Position() const {
    return GetTransform().Position();
}

// With an enemy set, the path is no longer followed. An enemy beyond both ranges leaves the
// current state as it is, and so does one in attack range while the cool-down still runs.
void Human::Move() {
    if (currHealth <= 0.0f) return;
    if (!enemy) {
        SetState(State::Move);
        return;
    }
    const bool inAttackRange = IsInAttackRange();
    // The attack must play out first; its routine sets Idle, after which a new state can be chosen
    // here.
    if (currentState == State::Attacking) return;
    if (inAttackRange) {
        if (CanAttack()) SetState(State::Attack);
    } else if (IsInPursueRange()) {
        SetState(State::Pursue);
    }
}

bool Human::IsInAttackRange() const {
    return SquaredDistance(enemy->Position(), Position()) < attackRangeSqrDist;
}

bool Human::IsInPursueRange() const {
    return SquaredDistance(enemy->Position(), Position()) < pursueRangeSqrDist;
}

// A true answer also restarts the cool-down, so ask only when an attack will follow.
bool Human::CanAttack() {
    if (!timerAttack || !timerAttack->Ready()) return false;
    timerAttack->Reset();
    return true;
}

bool Human::AgentUsable() const {
    return agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh();
}

void Human::SetState(State newState) {
    currentState = newState;
    switch (newState) {
        case State::Idle:
            if (AgentUsable()) agent->SetStopped(true);
            animator->SetFloat(animSpeed, 0.0f);
            break;
        case State::Move:
            if (AgentUsable()) agent->SetStopped(false);
            // Pursuit doubles the agent's speed, so walking sets it back.
            agent->speed = speed;
            animator->SetFloat(animSpeed, glm::length(agent->Velocity()));
            // The next point is taken 4 units before the current one, so the walk doesn't halt at
            // each point. At the end of a path there is no next point and the old target stays.
            if (AgentUsable() && target && agent->RemainingDistanceBelow(kRetargetDistance)) {
                engine::Ref<Point> next =
                    direction == MoveDirection::Forward ? target->nextPoint : target->previousPoint;
                if (next) {
                    target = next;
                    agent->SetDestination(target->GetTransform().Position());
                }
            }
            break;
        case State::Attack: {
            agent->SetStopped(true);
            Attack(damage);
            engine::Transform& t = GetTransform();
            t.LookAt(enemy->Position());
            // Keeps only the yaw of LookAt, so an enemy standing higher or lower doesn't tilt the
            // body.
            t.SetRotation(engine::QuatAngleAxis(t.EulerAngles().y, engine::Vec3::Up));
            animator->SetTrigger(animAttck);
            animator->SetInteger(animRandAttck, engine::Random::Range(0, kAttackVariants));
            animator->SetFloat(animSpeed, 0.0f);
            // Nested call: the state passes on to Attacking in the same step, which starts the 1.5
            // s wait. With the 2 s cool-down, about half a second is left after it before the next
            // attack.
            SetState(State::Attacking);
            break;
        }
        case State::Attacking:
            StartRoutine(Attacking());
            break;
        case State::Death:
            agent->SetStopped(true);
            animator->SetTrigger(animDeath);
            StartRoutine(Death());
            break;
        case State::Pursue:
            agent->SetStopped(false);
            agent->speed = 2.0f * speed;
            animator->SetFloat(animSpeed, glm::length(agent->Velocity()));
            if (AgentUsable()) agent->SetDestination(enemy->Position());
            break;
    }
}

void Human::Attack(float amount) {
    ShowDamage(enemy->Position() + engine::Vec3::Up, amount);
    enemy->GetHit(this, amount);
}

void Human::ShowDamage(const engine::Vector3& at, float amount) const {
    if (controller && controller->popup) {
        controller->popup->Show(at, fmt::format("{}", amount), engine::Color::Red(), kPopupSeconds,
                                0.0f);
    }
}

engine::Routine Human::Attacking() {
    co_await engine::WaitSeconds{kAttackSeconds};
    SetState(State::Idle);
}

engine::Routine Human::Death() {
    // Leaves the body lying for a while before it is returned; without a controller it goes
    // directly to the pool.
    co_await engine::WaitSeconds{kReturnSeconds};
    if (controller) {
        controller->ReturnInPull(*this);
    } else {
        ObjectPoolManager::Instance()->Release(GetSceneObject());
    }
}

void Human::GetHit(IDamagable* damager, float amount) {
    // Later hits on a dead pedestrian end here, so the kill is counted once. With health 1, a
    // first hit of 1 reaches 0 and scores 15; a second adds nothing.
    if (currHealth <= 0.0f) return;
    // A later attacker doesn't replace the current enemy.
    if (!enemy) enemy = damager;
    currHealth -= amount;
    ShowDamage(Position() + engine::Vec3::Up, amount);
    if (currHealth <= 0.0f) {
        PlayRandom(soundOnDie);
        SetState(State::Death);
        GameState::instance->AddScores(kKillPoints);
        GameState::instance->AddBotKilled();
    } else {
        PlayRandom(soundOnGetHit);
    }
}

void Human::PlayRandom(const std::vector<std::string>& sounds) const {
    if (sounds.empty()) return;
    const auto& name =
        sounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sounds.size())))];
    const float volume = engine::Random::Range(0.8f, 1.2f);
    const float pitch = engine::Random::Range(0.8f, 1.2f);
    SoundController::Instance()->PlayAt(name, volume, pitch, Position());
}

}  // namespace vantry
