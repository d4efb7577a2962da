/*
 * Static front for the running PhysicsSystem. Calls look the system up afresh and forward to it,
 * so no state is kept here and a system may come or go between calls. Without one, queries come
 * back empty, getters return fixed defaults and setters are dropped rather than remembered.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {
// Engine::Current() is reached only after Exists() has confirmed that there is an engine.
PhysicsSystem* Running() {
    return Engine::Exists() ? Engine::Current().GetSystem<PhysicsSystem>() : nullptr;
}
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsSystem* s = Running();
    // Without a system the call stops before the query, so `hit` keeps what the caller had in it.
    return s && s->Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem* s = Running();
    // The null hit pointer asks for the yes-or-no answer only.
    return s && s->Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, std::uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    // Delegates to the overload that fills a caller's vector, so both give the same hits in the
    // same order.
    RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
    return hits;
}

void Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                         std::vector<RaycastHit>& hits, float maxDistance, std::uint32_t layerMask,
                         QueryTriggerInteraction triggers) {
    if (PhysicsSystem* s = Running()) {
        s->RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
    } else {
        // The vector may still hold hits from an earlier query, which must not pass for results of
        // this one.
        hits.clear();
    }
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius,
                                              std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsSystem* s = Running();
    return s ? s->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

void Physics::SyncTransforms() {
    if (PhysicsSystem* s = Running()) s->SyncTransforms();
}

Vector3 Physics::Gravity() {
    PhysicsSystem* s = Running();
    // The fallback is Earth gravity along negative Y, in metres per second squared.
    return s ? s->Gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& gravity) {
    if (PhysicsSystem* s = Running()) s->SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
    PhysicsSystem* s = Running();
    // True without a system, matching the documented default for trigger queries.
    return !s || s->QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsSystem* s = Running()) s->SetQueriesHitTriggers(hit);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The matrix stores which pairs collide, the opposite of `ignore`, so the flag is inverted
    // here and again in GetIgnoreLayerCollision.
    if (PhysicsSystem* s = Running()) s->SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsSystem* s = Running();
    // With no system there is no matrix to consult, and no pair is reported as ignored.
    return s && !s->Matrix().Collides(layerA, layerB);
}

}  // namespace engine
