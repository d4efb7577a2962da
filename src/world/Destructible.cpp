#include "world/Destructible.h"

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Random.h"
#include "game/GameState.h"
#include "utils/pool/ObjectPoolManager.h"
#include "world/VariedSound.h"

namespace vantry {

namespace {
constexpr int kBreakScores = 5;
constexpr float kAddedBodyMass = 50.0f;
constexpr float kResetSeconds = 5.0f;
// Aiming at a point this far above the prop throws it up and away.
constexpr float kAimAbove = 2.0f;
}  // namespace

void Destructible::Interract(const engine::Vector3& destroyerPosition, float force) {
    if (!rb) rb = GetComponent<engine::RigidBody>();
    if (!rb) {
        rb = &GetSceneObject().AddComponent<engine::RigidBody>();
        rb->SetMass(kAddedBodyMass);
    }
    if (destroyed) {
        StartRoutine(ResetObject(kResetSeconds, nullptr));
    } else {
        destroyed = true;
        GameState::instance->AddScores(kBreakScores);
        if (!fxName.empty()) {
            engine::SceneObject* fx = ObjectPoolManager::Instance()->Acquire(
                fxName, GetTransform().Position(), engine::QuatIdentity());
            StartRoutine(ResetObject(kResetSeconds, fx));
        }
    }
    PlayVariedSound(
        Sounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Sounds.size())))],
        GetTransform().Position());
    const engine::Vector3 direction = engine::Normalized(
        GetTransform().Position() + engine::Vec3::Up * kAimAbove - destroyerPosition);
    rb->AddForce(direction * force, engine::ForceMode::Impulse);
}

engine::Routine Destructible::ResetObject(float time, engine::Ref<engine::SceneObject> fx) {
    co_await engine::WaitSeconds{time};
    if (fx) ObjectPoolManager::Instance()->Release(*fx);
    // The body the prop has now: a reset still pending from an earlier hit may take a newer
    // body sooner than 5 s after the hit that gave it.
    if (rb) engine::Destroy(rb);
}

}  // namespace vantry
