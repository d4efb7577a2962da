#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider;
class RigidBody;

// Whether a query sees trigger colliders. UseGlobal follows Physics::QueriesHitTriggers(),
// which is true unless the game turns it off.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point{0.0f};    // world
    Vector3 normal{0.0f};   // unit, world, pointing out of the hit surface
    float distance = 0.0f;  // metres from the ray's origin
    // Valid until that collider is destroyed; keep a Ref<Collider> to hold on to it.
    Collider* collider = nullptr;
    RigidBody* rigidbody = nullptr;  // the collider's body, if it has one
};

// The queries and settings of the running PhysicsSystem. Queries see every collider enabled so
// far, at the pose of the last physics step (or where it was enabled); a Transform moved since
// then is seen after the next step, or at once after SyncTransforms(). Without a PhysicsSystem
// queries find nothing.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Rays longer than this are cut to it: float precision is gone well before.
    static constexpr float kMaxRayDistance = 100000.0f;

    // The nearest collider along the ray within `maxDistance` metres whose layer is in
    // `layerMask`. `direction` need not be unit length; a zero direction hits nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity,
                        std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = kInfinity,
                        std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first, one hit each.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
        std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into `hits` (emptied first), reusing its storage: no allocation once it is big
    // enough, for queries made every step.
    static void RaycastAll(const Vector3& origin, const Vector3& direction,
                           std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                           std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders whose real shape touches or lies inside the sphere, each once, in the order
    // they entered the world.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, std::uint32_t layerMask = LayerMask::kEverything,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Pushes Transforms moved since the last step into the world now, for queries in the same
    // frame.
    static void SyncTransforms();

    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // The collision matrix: ignored pairs neither collide nor report trigger contacts.
    // Queries are filtered by their mask only. A change also parts bodies already in touch; a
    // changed object layer counts for contacts that begin after it.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace engine
