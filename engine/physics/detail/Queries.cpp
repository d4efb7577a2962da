// Ray casts and sphere overlaps against the world.

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Access.h"
#include "engine/physics/detail/World.h"

namespace engine {

using physics_detail::Actor;
using physics_detail::ActorKind;
using physics_detail::ActorOf;
using physics_detail::FromBullet;
using physics_detail::ToBullet;

namespace {

// Judges a collider in two stages. MayAccept runs on broadphase boxes and can turn down an actor
// before its shape is tested; Accepts runs again on the exact collider once a hit names one.
struct QueryFilter {
    std::uint32_t layerMask;
    bool hitTriggers;

    bool Accepts(const Collider& c) const {
        return LayerMask::Contains(layerMask, c.Layer()) && (hitTriggers || !c.IsTrigger());
    }
    // Broadphase stage: a body's children are judged one by one later.
    bool MayAccept(const btBroadphaseProxy* proxy) const {
        const Actor* a = ActorOf(proxy);
        // A body with no children has no collider to report, so it is dropped here. The other
        // kinds carry one collider, which can be judged at once.
        if (!a) return false;
        if (a->kind == ActorKind::Body) return !a->children.empty();
        return Accepts(*a->collider);
    }
};

// Turns a Bullet hit into the collider it belongs to. Null means no actor or no collider could be
// named, and the callbacks then treat the hit as rejected.
Collider* RayHitCollider(const btCollisionWorld::LocalRayResult& r) {
    const Actor* a = ActorOf(r.m_collisionObject);
    if (!a) return nullptr;
    // Compound hits name their child in the triangle index.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return physics_detail::ColliderOfChild(*a, child);
}

// Finds the nearest accepted hit. `collider` is set in the same call that lets the base class
// store point, normal and fraction, so all four describe one hit.
class ClosestRay final : public btCollisionWorld::ClosestRayResultCallback {
public:
    ClosestRay(const btVector3& from, const btVector3& to, QueryFilter filter)
        : ClosestRayResultCallback(from, to), filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.MayAccept(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = RayHitCollider(r);
        // Returning the unchanged fraction leaves the ray at its present length. A rejected child
        // of a body therefore does not hide what lies behind it, while taking the hit through the
        // base class shortens the ray.
        if (!c || !filter_.Accepts(*c)) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }

    Collider* collider = nullptr;

private:
    QueryFilter filter_;
};

// Collects every accepted hit along the ray into `hits`, unsorted: `distance` holds the hit's
// fraction of the ray and `normal` the world normal, not yet unit length.
class AllRays final : public btCollisionWorld::RayResultCallback {
public:
    AllRays(QueryFilter filter, std::vector<RaycastHit>& hits) : hits_(hits), filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.MayAccept(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = RayHitCollider(r);
        if (!c || !filter_.Accepts(*c)) return m_closestHitFraction;
        // The closest fraction itself is never lowered by this class, so farther hits are not
        // pruned.
        m_collisionObject = r.m_collisionObject;  // marks the callback as having a hit
        const btVector3 normal =
            normalInWorld
                ? r.m_hitNormalLocal
                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.collider = c;
        hit.distance = r.m_hitFraction;
        hit.normal = FromBullet(normal);
        hits_.push_back(hit);
        return m_closestHitFraction;  // keep looking past this hit
    }

private:
    std::vector<RaycastHit>& hits_;
    QueryFilter filter_;
};

// Gathers the colliders that touch the probe, each once. The filter is applied to the actor first
// and to the single collider at each contact point after that.
class SphereOverlap final : public btCollisionWorld::ContactResultCallback {
public:
    SphereOverlap(const btCollisionObject& probe, QueryFilter filter)
        : probe_(probe), filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.MayAccept(proxy);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                             int, const btCollisionObjectWrapper* wrap1, int, int) override {
        // Bullet can also report points where the shapes are still slightly apart; a positive
        // distance is such a gap and does not count as an overlap.
        if (point.getDistance() > 0.0f) return 0;
        // Bullet may hand over the pair in either order, so the side that is not the probe is
        // looked up by address.
        const btCollisionObjectWrapper* other =
            wrap0->getCollisionObject() == &probe_ ? wrap1 : wrap0;
        const Actor* a = ActorOf(other->getCollisionObject());
        if (!a) return 0;
        Collider* c = physics_detail::ColliderOf(*a, other->getCollisionShape());
        if (!c || !filter_.Accepts(*c)) return 0;
        // One collider can give several contact points, and it must be listed once.
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }

    std::vector<Collider*> found;

private:
    const btCollisionObject& probe_;
    QueryFilter filter_;
};

// The ray's end points; false for a ray that cannot hit anything.
bool RaySegment(const Vector3& direction, float maxDistance, Vector3& unit, float& length) {
    const float directionLength = glm::length(direction);
    // Written as negated comparisons so that NaN fails them too. A zero direction has no unit
    // vector, and this test keeps the division below from running on it.
    if (!(directionLength > 1e-8f) || !(maxDistance > 0.0f)) return false;
    unit = direction / directionLength;
    // An infinite maxDistance becomes a finite length here, which the end point of the ray needs.
    length = std::min(maxDistance, Physics::kMaxRayDistance);
    return true;
}

}  // namespace

// `hit` may be null when the caller wants just the yes or no, and it is left untouched when the
// result is false. `direction` need not be unit length.
bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                            std::uint32_t layerMask, QueryTriggerInteraction triggers,
                            RaycastHit* hit) {
    Vector3 unit;
    float length = 0.0f;
    if (!RaySegment(direction, maxDistance, unit, length)) return false;
    // Pending collider and body changes are applied before Bullet is asked, because a detached
    // collider's shape can stay in its body's compound until the rebuild.
    SyncStructure();
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * length);
    ClosestRay callback(from, to, {layerMask, QueryHitsTriggers(triggers)});
    world_->dynamics.rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.collider) return false;
    if (hit) {
        hit->point = FromBullet(callback.m_hitPointWorld);
        hit->normal = Normalized(FromBullet(callback.m_hitNormalWorld));
        // The fraction is of the cast segment: 0.25 on a segment 40 long gives a distance of 10.
        hit->distance = callback.m_closestHitFraction * length;
        hit->collider = callback.collider;
        hit->rigidbody = callback.collider->AttachedRigidbody();
    }
    return true;
}

// Returns at most one hit per collider, nearest first. `hits` is cleared before the ray is
// checked, so an unusable ray leaves it empty.
void PhysicsSystem::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                               std::uint32_t layerMask, QueryTriggerInteraction triggers,
                               std::vector<RaycastHit>& hits) {
    hits.clear();
    Vector3 unit;
    float length = 0.0f;
    if (!RaySegment(direction, maxDistance, unit, length)) return;
    SyncStructure();
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * length);
    // The raw hits go into a member vector, whose storage is reused by the next call.
    std::vector<RaycastHit>& found = rayHits_;
    found.clear();
    AllRays callback({layerMask, QueryHitsTriggers(triggers)}, found);
    world_->dynamics.rayTest(from, to, callback);

    // A mesh reports each triangle it is hit through; keep each collider's nearest hit.
    std::sort(found.begin(), found.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // The hits come in rising distance, so the first one seen for a collider is its nearest and
    // later ones can be skipped. With mesh M hit at 0.2 and 0.6 and box B at 0.4, the result is M
    // at 0.2, then B at 0.4.
    for (const RaycastHit& h : found) {
        const bool seen = std::any_of(hits.begin(), hits.end(), [&](const RaycastHit& r) {
            return r.collider == h.collider;
        });
        if (seen) continue;
        RaycastHit r;
        // Up to here `distance` is still a fraction, so it is scaled by the length for both the
        // point and the final distance.
        r.point = origin + unit * (h.distance * length);
        r.normal = Normalized(h.normal);
        r.distance = h.distance * length;
        r.collider = h.collider;
        r.rigidbody = h.collider->AttachedRigidbody();
        hits.push_back(r);
    }
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(const Vector3& center, float radius,
                                                    std::uint32_t layerMask,
                                                    QueryTriggerInteraction triggers) {
    // A negative or NaN radius finds nothing; zero goes on and is raised to 1e-4.
    if (!(radius >= 0.0f)) return {};
    SyncStructure();
    // A sphere of no size still finds what contains its centre.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe lives on the stack and is never added to the world; contactTest takes it as an
    // outside object, so there is nothing to remove afterwards.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    SphereOverlap callback(probe, {layerMask, QueryHitsTriggers(triggers)});
    world_->dynamics.contactTest(&probe, callback);
    // Bullet's reporting order depends on its internal trees. Sorting by contact id gives a fixed
    // order for the same set of colliders.
    std::sort(
        callback.found.begin(), callback.found.end(), [](const Collider* a, const Collider* b) {
            return physics_detail::Access::ContactId(*a) < physics_detail::Access::ContactId(*b);
        });
    return callback.found;
}

}  // namespace engine
