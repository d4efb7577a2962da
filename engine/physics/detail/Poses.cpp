// Poses between the Transforms and the world: code-made moves in before a step, simulated
// poses out after it.

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/World.h"

namespace engine {

using physics_detail::Actor;
using physics_detail::ActorKind;
using physics_detail::FromBullet;
using physics_detail::MakeTransform;

namespace {

bool ScaleChanged(const Vector3& now, const Vector3& built) {
    const Vector3 a = glm::abs(now);
    return std::abs(a.x - built.x) > 1e-5f || std::abs(a.y - built.y) > 1e-5f ||
           std::abs(a.z - built.z) > 1e-5f;
}

BodyPose PhysicsPose(const Actor& a) {
    const btTransform& w = a.Rigid()->getWorldTransform();
    const Quaternion rotation = FromBullet(w.getRotation());
    return {FromBullet(w.getOrigin()) - rotation * a.centerOfMass, rotation};
}

void PlaceBody(Actor& a, const Vector3& position, const Quaternion& rotation, bool teleport) {
    btRigidBody& rb = *a.Rigid();
    const btTransform w = MakeTransform(position + rotation * a.centerOfMass, rotation);
    rb.setWorldTransform(w);
    if (teleport) {
        rb.setInterpolationWorldTransform(w);
        rb.activate(true);
    }
    // A kinematic body keeps its interpolation pose: the step reads its velocity from the move.
}

}  // namespace

void PhysicsSystem::PushMovedTransforms(MovesFor stage) {
    const bool triggersOnly = stage == MovesFor::TriggersAfterStep;
    // The step boxes the bodies it simulates itself (every moved one is awake).
    const bool boxBodies = stage == MovesFor::Queries;
    std::vector<Collider*> replaced;
    std::vector<RigidBody*> rebuilt;
    for (const auto& owned : actors_) {
        Actor& a = *owned;
        if (a.kind == ActorKind::Body) {
            if (triggersOnly) continue;
            RigidBody& body = *a.body;
            const Transform& t = body.GetTransform();
            const bool kinematic = body.isKinematic_;
            if (body.movePosition_ || body.moveRotation_) {
                const BodyPose now = PhysicsPose(a);
                const BodyPose to{body.movePosition_.value_or(now.position),
                                  body.moveRotation_.value_or(now.rotation)};
                PlaceBody(a, to.position, to.rotation, !kinematic);
                // A teleport: drawing blends from where it was put, not from where it was.
                if (!kinematic) body.currentPose_ = to;
                body.movePosition_.reset();
                body.moveRotation_.reset();
                a.writeBack = true;
                if (boxBodies) world_->dynamics.updateSingleAabb(a.object.get());
            } else if (t.Version() != a.version) {
                a.version = t.Version();
                if (ScaleChanged(t.LossyScale(), a.builtScale)) {
                    rebuilt.push_back(&body);
                    continue;
                }
                PlaceBody(a, t.Position(), t.Rotation(), !kinematic);
                if (!kinematic) body.currentPose_ = {t.Position(), t.Rotation()};
                if (boxBodies) world_->dynamics.updateSingleAabb(a.object.get());
            }
            // Colliders on child objects that code moved relative to the body.
            for (std::size_t i = 0; i < a.children.size(); ++i) {
                physics_detail::BodyChild& child = a.children[i];
                if (!child.collider || child.onBodyObject) continue;
                const Transform& ct = child.collider->GetTransform();
                if (ct.Version() == child.version) continue;
                child.version = ct.Version();
                if (OwnerBody(*child.collider) != &body ||
                    ScaleChanged(ct.LossyScale(), child.builtScale)) {
                    replaced.push_back(child.collider);
                    continue;
                }
                if (!a.compound) {
                    rebuilt.push_back(&body);  // a lone shape has no child pose to move
                    continue;
                }
                const Quaternion toBody = glm::inverse(t.Rotation());
                const Vector3 local =
                    toBody * (ct.TransformPoint(child.collider->Center()) - t.Position());
                a.compound->updateChildTransform(
                    static_cast<int>(i),
                    MakeTransform(local - a.centerOfMass, toBody * ct.Rotation()));
                ++a.shapeVersion;
            }
            continue;
        }
        if (triggersOnly && a.kind != ActorKind::Trigger) continue;
        Collider& c = *a.collider;
        const Transform& t = c.GetTransform();
        if (t.Version() == a.version) continue;
        a.version = t.Version();
        if (ScaleChanged(t.LossyScale(), a.builtScale) ||
            (a.kind == ActorKind::Static && c.CanMoveWithBody() && OwnerBody(c))) {
            replaced.push_back(&c);  // a new size, or it was moved under a body
            continue;
        }
        a.object->setWorldTransform(MakeTransform(t.TransformPoint(c.Center()), t.Rotation()));
        // The step boxes every active object itself before it looks at any box.
        if (stage != MovesFor::Step || !a.object->isActive())
            world_->dynamics.updateSingleAabb(a.object.get());
    }
    if (replaced.empty() && rebuilt.empty()) return;
    for (Collider* c : replaced)
        ColliderChanged(*c);
    for (RigidBody* b : rebuilt)
        MarkDirty(*b);
    SyncStructure();
}

void PhysicsSystem::WriteBackBodies() {
    for (const auto& owned : actors_) {
        Actor& a = *owned;
        if (a.kind != ActorKind::Body) continue;
        RigidBody& body = *a.body;
        body.previousPose_ = body.currentPose_;
        const bool moved = a.IsDynamic() ? a.object->isActive() : a.writeBack;
        if (!moved) {
            if (!a.IsDynamic()) body.currentPose_ = PhysicsPose(a);
            continue;
        }
        a.writeBack = false;
        const BodyPose pose = PhysicsPose(a);
        body.currentPose_ = pose;
        Transform& t = body.GetTransform();
        t.SetPositionAndRotation(pose.position, pose.rotation);
        a.version = t.Version();
        for (auto& child : a.children) {
            if (child.collider) child.version = child.collider->GetTransform().Version();
        }
    }
    // Bullet boxed the bodies before it moved them; contacts and queries need the new boxes.
    // Only awake dynamic bodies moved in the step (kinematic ones move by code, before it).
    btCollisionObjectArray& objects = world_->dynamics.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        if (o->isActive() && !o->isStaticOrKinematicObject()) world_->dynamics.updateSingleAabb(o);
    }
}

void PhysicsSystem::SyncTransforms() {
    SyncStructure();
    PushMovedTransforms(MovesFor::Queries);
}

}  // namespace engine
