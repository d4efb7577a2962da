/*
 * Holds a body's settings and passes them on to its Bullet object while there is one. Setters
 * store their value first, so it can be given before the body is in the world. Forces, velocities,
 * waking and sleeping go through SyncedActor, which takes in pending structure changes before the
 * Bullet object is touched. Getters read that object directly and fall back to the stored velocity
 * or the Transform without it.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/World.h"
#include "engine/platform/Log.h"

namespace engine {

using physics_detail::Actor;
using physics_detail::FromBullet;
using physics_detail::ToBullet;

RigidBody::~RigidBody() {
    // BodyDisabled clears actor_, so a body that has already left the world is not taken out
    // twice.
    if (system_ && actor_) system_->BodyDisabled(*this);
}

void RigidBody::OnEnable() {
    system_ = Engine::Current().GetSystem<PhysicsSystem>();
    const Transform& t = GetTransform();
    // Equal poses keep a blending renderer from sweeping in from where the body was before it was
    // disabled.
    currentPose_ = previousPose_ = {t.Position(), t.Rotation()};
    if (system_) system_->BodyEnabled(*this);
}

void RigidBody::OnDisable() {
    if (system_) system_->BodyDisabled(*this);
    // A move still waiting would otherwise carry the body to an old target once it is enabled
    // again.
    movePosition_.reset();
    moveRotation_.reset();
}

Actor* RigidBody::SyncedActor() const {
    if (!system_ || !IsActiveAndEnabled()) return nullptr;
    // The sync may create or replace the actor, so actor_ is read only afterwards.
    system_->SyncStructure();
    return actor_;
}

void RigidBody::SetMass(float kilograms) {
    // Written as a negation so that NaN is refused along with 0 and negative values.
    if (!(kilograms > 0.0f)) {
        Log::Warning("mass {} of '{}' is not positive; kept {}", kilograms, Name(), mass_);
        return;
    }
    mass_ = kilograms;
    if (system_ && actor_) system_->ApplyBodySettings(*this);
}

void RigidBody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    // This needs a rebuild, not just new settings. AddForce right after a switch to dynamic still
    // works, because SyncedActor syncs first.
    if (system_ && IsActiveAndEnabled()) system_->BodyRebuildNeeded(*this);
}

void RigidBody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (system_ && actor_) system_->ApplyBodySettings(*this);
}

void RigidBody::SetDrag(float drag) {
    // NaN ends up as 0 like a negative value, since std::max returns its first argument when the
    // comparison is false.
    drag_ = std::max(0.0f, drag);
    if (system_ && actor_) system_->ApplyBodySettings(*this);
}

void RigidBody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (system_ && actor_) system_->ApplyBodySettings(*this);
}

void RigidBody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (system_ && actor_) system_->ApplyBodySettings(*this);
}

void RigidBody::SetSleepThreshold(float metresPerSecond) {
    sleepThreshold_ = std::max(0.0f, metresPerSecond);
    if (system_ && actor_) system_->ApplyBodySettings(*this);
}

Vector3 RigidBody::Velocity() const {
    return actor_ ? FromBullet(actor_->Rigid()->getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(const Vector3& velocity) {
    if (isKinematic_) return;
    // Kept for a body that has no actor yet; Velocity() answers with it until then.
    velocity_ = velocity;
    if (Actor* a = SyncedActor()) {
        a->Rigid()->setLinearVelocity(ToBullet(velocity));
        // Bullet does not wake a body when its velocity is set, and a sleeping one would not move.
        a->Rigid()->activate(true);
    }
}

Vector3 RigidBody::AngularVelocity() const {
    return actor_ ? FromBullet(actor_->Rigid()->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(const Vector3& velocity) {
    if (isKinematic_) return;
    angularVelocity_ = velocity;
    if (Actor* a = SyncedActor()) {
        a->Rigid()->setAngularVelocity(ToBullet(velocity));
        a->Rigid()->activate(true);
    }
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    Actor* a = SyncedActor();
    if (!a) return;
    btRigidBody& rb = *a->Rigid();
    const btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            rb.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again: 3 m/s² on a 4 kg body is applied as 12 N and
            // yields 3 m/s².
            rb.applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            rb.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // The force and impulse calls apply the linear factor themselves, but
            // setLinearVelocity does not. With a factor of (0, 1, 1), a change of (5, 2, 0) adds
            // only (0, 2, 0).
            rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor());
            break;
    }
    rb.activate(true);
}

void RigidBody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    Actor* a = SyncedActor();
    if (!a) return;
    btRigidBody& rb = *a->Rigid();
    const btVector3 t = ToBullet(torque);
    // Mass-free modes go through the inertia so that they mean angular acceleration.
    const btMatrix3x3 inertia = rb.getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force:
            rb.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // With an inertia of 2 kg·m² about an axis, 3 rad/s² becomes a torque of 6 N·m.
            rb.applyTorque(inertia * t);
            break;
        case ForceMode::Impulse:
            rb.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // The angular factor is applied by hand here for the same reason as the linear one in
            // AddForce.
            rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
            break;
    }
    rb.activate(true);
}

void RigidBody::MovePosition(const Vector3& position) {
    // A later call before the step replaces this one.
    movePosition_ = position;
}

void RigidBody::MoveRotation(const Quaternion& rotation) {
    moveRotation_ = glm::normalize(rotation);
}

Vector3 RigidBody::Position() const {
    if (!actor_) return GetTransform().Position();
    const btTransform& w = actor_->Rigid()->getWorldTransform();
    // Bullet's origin is the centre of mass, so its turned offset is taken off. With centerOfMass
    // (0, 1, 0), a quarter turn about z makes the offset (-1, 0, 0), and an origin of (4, 5, 0)
    // gives (5, 5, 0).
    return FromBullet(w.getOrigin()) - FromBullet(w.getRotation()) * actor_->centerOfMass;
}

Quaternion RigidBody::Rotation() const {
    if (!actor_) return GetTransform().Rotation();
    return FromBullet(actor_->Rigid()->getWorldTransform().getRotation());
}

bool RigidBody::IsSleeping() const {
    // A body that Bullet merely wants to deactivate still counts as awake.
    return actor_ && actor_->Rigid()->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::WakeUp() {
    if (Actor* a = SyncedActor()) a->Rigid()->activate(true);
}

void RigidBody::Sleep() {
    Actor* a = SyncedActor();
    if (!a || isKinematic_) return;
    // Without clearing both velocities, the body would carry on at its old speed when woken.
    a->Rigid()->setLinearVelocity(btVector3(0, 0, 0));
    a->Rigid()->setAngularVelocity(btVector3(0, 0, 0));
    a->Rigid()->setActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
