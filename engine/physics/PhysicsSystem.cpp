/*
 * Runs the physics step and keeps track of which components take part in it. Component callbacks
 * mostly just mark colliders and bodies dirty, and SyncStructure takes those marks in before a
 * step or an object count. FixedStep then pushes poses in, simulates, writes poses back and hands
 * out trigger contacts. actors_ owns the actors, while components and actors hold raw pointers to
 * each other, so a component's pointer has to be cleared before its actor is destroyed.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/World.h"

namespace engine {

using physics_detail::Actor;
using physics_detail::ActorKind;

PhysicsSystem::PhysicsSystem()
    : world_(std::make_unique<physics_detail::World>(matrix_)),
      contacts_(std::make_unique<physics_detail::ContactTracker>(*this)) {
    // The filter is given the address of the tracker's own list, so both objects have to exist by
    // now.
    world_->filter.SetTriggerOverlaps(&contacts_->Noticed());
    if (!Engine::Exists()) return;
    // Components enabled before the system existed join now.
    for (RigidBody* body : FindObjectsOfType<RigidBody>()) {
        // A set system_ means the component has already joined, so it is not announced twice.
        if (!body->IsActiveAndEnabled() || body->system_) continue;
        body->system_ = this;
        BodyEnabled(*body);
    }
    for (Collider* collider : FindObjectsOfType<Collider>()) {
        if (!collider->IsActiveAndEnabled() || collider->system_) continue;
        collider->system_ = this;
        ColliderEnabled(*collider);
    }
}

PhysicsSystem::~PhysicsSystem() {
    // contacts_ is declared after world_ and is destroyed first, so the filter must let go of the
    // tracker's list here.
    world_->filter.SetTriggerOverlaps(nullptr);
    // The engine unloads its scenes before its systems, so normally nothing is left here.
    while (!actors_.empty()) {
        // The loop ends because DestroyActor takes the actor out of actors_.
        Actor& a = *actors_.back();
        if (a.collider) a.collider->actor_ = nullptr;
        if (a.body) a.body->actor_ = nullptr;
        for (auto& child : a.children) {
            if (child.collider) child.collider->actor_ = nullptr;
        }
        DestroyActor(a);
    }
}

void PhysicsSystem::FixedStep(float stepTime) {
    SyncStructure();
    // However many layer pairs changed since the last step, the refiltering is done once.
    if (matrixChanged_) {
        world_->RefilterPairs();
        matrixChanged_ = false;
    }
    PushMovedTransforms(MovesFor::Step);
    {
        // No fixed substep: exactly one internal step of stepTime, every time.
        LibraryTimer timer(simulationTime_);
        world_->dynamics.stepSimulation(stepTime, 0);
    }
    WriteBackBodies();
    // Triggers on moving bodies follow the poses just written.
    PushMovedTransforms(MovesFor::TriggersAfterStep);
    contacts_->Detect(*world_);
    // Handlers run after the whole search, so what they destroy or move cannot disturb it.
    contacts_->Deliver();
}

Vector3 PhysicsSystem::Gravity() const {
    return physics_detail::FromBullet(world_->dynamics.getGravity());
}

void PhysicsSystem::SetGravity(const Vector3& gravity) {
    world_->dynamics.setGravity(physics_detail::ToBullet(gravity));
    // The world hands gravity to bodies as they are added; bodies already in keep their own.
    for (const auto& a : actors_) {
        if (a->kind == ActorKind::Body) ApplyBodySettings(*a->body);
    }
}

void PhysicsSystem::SetLayersCollide(int layerA, int layerB, bool collide) {
    matrix_.SetCollides(layerA, layerB, collide);
    // TriggerContactAllowed sees the new matrix at once; the world's pairs wait for the next
    // FixedStep.
    matrixChanged_ = true;
}

bool PhysicsSystem::TriggerContactAllowed(const Collider& a, const Collider& b) const {
    if (!matrix_.Collides(a.Layer(), b.Layer())) return false;
    if (a.IsTrigger() && b.IsTrigger()) return a.AttachedRigidbody() || b.AttachedRigidbody();
    return true;
}

bool PhysicsSystem::QueryHitsTriggers(QueryTriggerInteraction triggers) const {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::UseGlobal:
            break;
    }
    // UseGlobal leaves the switch and takes the system-wide setting.
    return queriesHitTriggers_;
}

void PhysicsSystem::CollectBodies(std::vector<RigidBody*>& out) const {
    for (const auto& a : actors_) {
        if (a->kind == physics_detail::ActorKind::Body && a->body) out.push_back(a->body);
    }
}

int PhysicsSystem::ObjectCount() {
    SyncStructure();
    return world_->dynamics.getNumCollisionObjects();
}

void PhysicsSystem::ColliderEnabled(Collider& collider) {
    // Contact keys are built from these ids, so a collider switched off and on again counts as a
    // new partner and its contacts begin afresh.
    collider.contactId_ = ++nextContactId_;
    MarkDirty(collider);
}

void PhysicsSystem::ColliderDisabled(Collider& collider) {
    Detach(collider);
    collider.syncPending_ = false;
}

void PhysicsSystem::ColliderChanged(Collider& collider) {
    // The contact id stays, so a pair still touching after the change is not reported again.
    Detach(collider);
    MarkDirty(collider);
}

void PhysicsSystem::BodyEnabled(RigidBody& body) {
    MarkDirty(body);
}

void PhysicsSystem::BodyRebuildNeeded(RigidBody& body) {
    MarkDirty(body);
}

void PhysicsSystem::BodyDisabled(RigidBody& body) {
    body.syncPending_ = false;
    Actor* a = body.actor_;
    // A body without an actor keeps the velocities set on it so far.
    if (!a) return;
    // Its colliders become static (or join a body further up) where they are.
    for (auto& child : a->children) {
        if (!child.collider) continue;
        child.collider->actor_ = nullptr;
        MarkDirty(*child.collider);
    }
    // DestroyActor comes last, when no component points at the actor any more. The zeroed
    // velocities let a body that is enabled again start at rest.
    body.actor_ = nullptr;
    body.velocity_ = Vector3(0.0f);
    body.angularVelocity_ = Vector3(0.0f);
    DestroyActor(*a);
}

}  // namespace engine
