#pragma once

// Bullet behind the physics components. Only the physics sources include this.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace engine::physics_detail {

inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform MakeTransform(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

enum class ActorKind : std::uint8_t { Static, Trigger, Body };

// A collider that is part of a body's compound, in compound child order.
struct BodyChild {
    Collider* collider = nullptr;  // null once it left the body (the body is rebuilt next sync)
    std::uint64_t version = 0;     // its Transform's Version() when last placed
    Vector3 builtScale{1.0f};
    bool onBodyObject = true;  // on the body's own object: moves only when the body does
};

// One Bullet collision object: a static collider, a trigger, or a body with its colliders.
// Owned by the PhysicsSystem; the components point at it while they are in the world.
struct Actor {
    ActorKind kind = ActorKind::Static;
    Collider* collider = nullptr;  // Static and Trigger
    RigidBody* body = nullptr;     // Body

    // Shapes first: the object that uses them goes first when the actor dies.
    // Static and Trigger: [0] is the collider's shape. Body: the compound's children, in order.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    // Body: a compound, the one collider's own shape, or an empty shape for no collider.
    std::unique_ptr<btCollisionShape> rootShape;
    btCompoundShape* compound = nullptr;  // rootShape when it is a compound
    std::unique_ptr<btCollisionObject> object;
    std::vector<BodyChild> children;

    // Body: the centre of mass from the body's origin, in its object's axes, metres. Bullet's
    // body frame sits there.
    Vector3 centerOfMass{0.0f};
    Vector3 builtScale{1.0f};   // the lossy scale the shapes were made for
    std::uint64_t version = 0;  // Transform::Version() when the pose was last pushed or written
    bool writeBack = false;     // a kinematic MovePosition/MoveRotation to copy into the Transform
    std::size_t index = 0;      // in the system's actor list
    std::uint32_t shapeVersion = 0;  // bumped when a compound child moves within the body

    btRigidBody* Rigid() const { return static_cast<btRigidBody*>(object.get()); }
    bool IsDynamic() const {
        return kind == ActorKind::Body && !object->isStaticOrKinematicObject();
    }
    int Layer() const;
};

inline Actor* ActorOf(const btCollisionObject* object) {
    return object ? static_cast<Actor*>(object->getUserPointer()) : nullptr;
}
inline Actor* ActorOf(const btBroadphaseProxy* proxy) {
    return proxy ? ActorOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)) : nullptr;
}

// The collider of `actor` that `shape` belongs to: a body's compound child, or the actor's own
// collider. Null for a child that already left the body.
Collider* ColliderOf(const Actor& actor, const btCollisionShape* shape);
// The same for a body's compound child by index.
Collider* ColliderOfChild(const Actor& actor, int childIndex);

// Which pairs the simulation considers: never triggers (their contacts are found by contact
// tests), never two bodies that cannot move, and only layers the matrix lets collide.
//
// Bullet asks it about every pair of boxes that begins to overlap; it passes the pairs with a
// trigger on to `triggerOverlaps` (the contact tracker's), which is how triggers learn what
// they may touch.
class SimulationFilter final : public btOverlapFilterCallback {
public:
    explicit SimulationFilter(const CollisionMatrix& matrix) : matrix_(matrix) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
    void SetTriggerOverlaps(std::vector<std::pair<Actor*, Actor*>>* triggerOverlaps) {
        triggerOverlaps_ = triggerOverlaps;
    }

private:
    const CollisionMatrix& matrix_;
    std::vector<std::pair<Actor*, Actor*>>* triggerOverlaps_ = nullptr;
};

struct World {
    explicit World(const CollisionMatrix& matrix);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    // Drops pairs the filter no longer allows (after a change of the collision matrix).
    void RefilterPairs();

    // The filter first: it outlives the pair cache that calls it.
    SimulationFilter filter;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics;
};

}  // namespace engine::physics_detail
