/*
 * Throws tagged objects that touch its trigger and gives each touch a score and a sound. An object
 * with its own Destructible handles the hit itself; the rest get a push here and a delayed routine
 * that takes their rigid body away again.
 */
#include "world/Destroyer.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Random.h"
#include "game/GameState.h"
#include "world/Destructible.h"
#include "world/VariedSound.h"

namespace vantry {

namespace {
constexpr int kDefaultScores = 3;
constexpr float kAddedBodyMass = 50.0f;
constexpr float kBodySeconds = 3.0f;
// Aiming at a point this far above the object throws it up and away.
constexpr float kAimAbove = 2.0f;
}  // namespace

void Destroyer::OnTriggerEnter(engine::Collider& other) {
    if (other.Tag().find(interractionTag) == std::string::npos) return;
    // Only the collider's own object: a Destructible on a parent does not count.
    if (auto* destructible = other.GetSceneObject().GetComponent<Destructible>()) {
        destructible->Interract(GetTransform().Position(), explosionForce);
    } else {
        DefaultInterraction(other);
    }
}

void Destroyer::DefaultInterraction(engine::Collider& other) {
    GameState::instance->AddScores(kDefaultScores);
    engine::SceneObject& target = other.GetSceneObject();
    engine::RigidBody* body = target.GetComponent<engine::RigidBody>();
    if (!body) {
        body = &target.AddComponent<engine::RigidBody>();
        body->SetMass(kAddedBodyMass);
    }
    // Normalizing keeps the impulse at explosionForce however near the object is. A prop 2 units
    // away at the same height gives (2, 2, 0), so it flies off at 45 degrees.
    const engine::Vector3 direction =
        engine::Normalized(target.GetTransform().Position() + engine::Vec3::Up * kAimAbove -
                           GetTransform().Position());
    body->AddForce(direction * explosionForce, engine::ForceMode::Impulse);
    PlayVariedSound(
        Sounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Sounds.size())))],
        target.GetTransform().Position());
    StartRoutine(DestroyRigidbody(body));
}

engine::Routine Destroyer::DestroyRigidbody(engine::Ref<engine::RigidBody> body) {
    // The wait outlives this call, so the body is tested again afterwards: an earlier touch's
    // routine may already have destroyed it.
    co_await engine::WaitSeconds{kBodySeconds};
    if (body) engine::Destroy(body);
}

}  // namespace vantry
