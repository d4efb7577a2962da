#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/LibraryTime.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class RigidBody;
namespace physics_detail {
struct Actor;
struct World;
class ContactTracker;
}  // namespace physics_detail

// The physics world (Bullet underneath), added by the app or a test with
// engine.AddSystem<PhysicsSystem>(); colliders and bodies enabled before it exists join when it
// is added. Gravity is (0, -9.81, 0).
//
// Each physics step (FixedStep, after the behaviours' FixedUpdate), in order:
//  1. takes in colliders and bodies enabled or changed since the last step;
//  2. pushes code-made moves into the world: a Transform whose Version() changed moves its
//     static collider, trigger or kinematic body, and teleports a dynamic body;
//  3. simulates exactly one internal step of the step length (deterministic);
//  4. writes the poses of awake dynamic bodies into their Transforms;
//  5. finds trigger contacts that began and delivers OnTriggerEnter from a snapshot.
//
// Trigger contacts: a trigger and a solid collider (static, dynamic, kinematic or moved by its
// Transform) begin to touch when their real shapes meet, not their bounding boxes. Both sides'
// objects get OnTriggerEnter(other) once, and so does the object of each side's body when the
// collider sits on a child. Nothing more is sent while they stay in touch; after they part and
// meet again, once more. Two triggers report each other only when at least one of them belongs
// to a body. Layer pairs the collision matrix ignores report nothing. Handlers may destroy or
// deactivate anything; a contact whose side is gone by its turn is skipped.
class PhysicsSystem final : public System {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    void FixedStep(float stepTime) override;

    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    const CollisionMatrix& Matrix() const { return matrix_; }
    void SetLayersCollide(int layerA, int layerB, bool collide);
    LayerNames& Layers() { return layerNames_; }
    const LayerNames& Layers() const { return layerNames_; }

    // The queries behind the Physics facade (same contracts).
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                 std::uint32_t layerMask, QueryTriggerInteraction triggers, RaycastHit* hit);
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                    std::uint32_t layerMask, QueryTriggerInteraction triggers,
                    std::vector<RaycastHit>& hits);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                         std::uint32_t layerMask, QueryTriggerInteraction triggers);
    void SyncTransforms();

    // Whether a contact of trigger `a` with `b` is reported: their layers collide, and two
    // triggers only when one of them belongs to a body.
    bool TriggerContactAllowed(const Collider& a, const Collider& b) const;

    // Appends every body in the world (dynamic and kinematic) to `out`.
    void CollectBodies(std::vector<RigidBody*>& out) const;

    // Collision objects in the world now (bodies, static colliders, triggers), after pending
    // changes are taken in.
    int ObjectCount();

    // Time spent inside Bullet's step (point 3 above) so far.
    const LibraryTime& SimulationTime() const { return simulationTime_; }

private:
    friend class Collider;
    friend class RigidBody;
    friend class physics_detail::ContactTracker;

    // Called by the components.
    void ColliderEnabled(Collider& collider);
    void ColliderDisabled(Collider& collider);
    void ColliderChanged(Collider& collider);
    void BodyEnabled(RigidBody& body);
    void BodyDisabled(RigidBody& body);
    void BodyRebuildNeeded(RigidBody& body);
    void ApplyBodySettings(RigidBody& body);

    // Structure: which Bullet objects exist (detail/Structure.cpp).
    void SyncStructure();
    void MarkDirty(Collider& collider);
    void MarkDirty(RigidBody& body);
    void Detach(Collider& collider);
    void PlaceCollider(Collider& collider);
    void RebuildBody(RigidBody& body);
    void DestroyActor(physics_detail::Actor& actor);
    physics_detail::Actor& AddActor(std::unique_ptr<physics_detail::Actor> actor);
    RigidBody* OwnerBody(const Collider& collider) const;

    // Poses (detail/Poses.cpp).
    enum class MovesFor {
        Step,               // every kind, before a step (which boxes the bodies itself)
        TriggersAfterStep,  // triggers that ride on bodies, after the poses were written
        Queries,            // every kind, boxed at once
    };
    void PushMovedTransforms(MovesFor stage);
    void WriteBackBodies();

    bool QueryHitsTriggers(QueryTriggerInteraction triggers) const;

    std::unique_ptr<physics_detail::World> world_;
    std::unique_ptr<physics_detail::ContactTracker> contacts_;
    std::vector<std::unique_ptr<physics_detail::Actor>> actors_;
    std::vector<Ref<Collider>> dirtyColliders_;
    std::vector<Ref<RigidBody>> dirtyBodies_;
    std::uint32_t nextContactId_ = 0;
    CollisionMatrix matrix_;
    LayerNames layerNames_;
    LibraryTime simulationTime_;
    std::vector<RaycastHit> rayHits_;  // a ray's raw hits, kept for its storage
    bool queriesHitTriggers_ = true;
    bool matrixChanged_ = false;
};

}  // namespace engine
