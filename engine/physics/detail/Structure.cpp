// Which Bullet objects exist: colliders and bodies enter, change and leave the world here.

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/World.h"
#include "engine/platform/Log.h"

namespace engine {

using physics_detail::Actor;
using physics_detail::ActorKind;
using physics_detail::FromBullet;
using physics_detail::MakeTransform;
using physics_detail::ToBullet;

namespace {

// Shapes are built from the size without its sign, so a mirrored object gets the same shape as an
// unmirrored one. builtScale holds this absolute value, and ScaleChanged compares against it.
Vector3 AbsScale(const Transform& t) {
    return glm::abs(t.LossyScale());
}

// Bullet damps by (1 - d)^step; a drag of k per second should scale each step by 1/(1 + k·step).
float DampingFromDrag(float drag) {
    if (drag <= 0.0f) return 0.0f;
    const float step = Time::kFixedDeltaTime;
    const float perStep = 1.0f / (1.0f + drag * step);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / step), 0.0f, 1.0f);
}

bool IsLiveBody(const Component& c) {
    auto* body = dynamic_cast<const RigidBody*>(&c);
    return body && body->IsActiveAndEnabled();
}

}  // namespace

// Queues the collider for the next SyncStructure. syncPending_ keeps it from being queued twice,
// and clearing the flag cancels a queued entry without searching the list.
void PhysicsSystem::MarkDirty(Collider& collider) {
    if (collider.syncPending_) return;
    collider.syncPending_ = true;
    dirtyColliders_.emplace_back(&collider);
}

void PhysicsSystem::MarkDirty(RigidBody& body) {
    if (body.syncPending_) return;
    body.syncPending_ = true;
    dirtyBodies_.emplace_back(&body);
}

// Finds the nearest live body of this system, starting at the collider's own object and going up
// through the parents. Disabled bodies are passed over, so a collider under one can belong to a
// body higher up.
RigidBody* PhysicsSystem::OwnerBody(const Collider& collider) const {
    for (SceneObject* o = &collider.GetSceneObject(); o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            auto* body = dynamic_cast<RigidBody*>(c.get());
            if (body && body->IsActiveAndEnabled() && body->system_ == this) return body;
        }
    }
    return nullptr;
}

void PhysicsSystem::SyncStructure() {
    // A pass can dirty more (a body taking colliders from another); a few rounds settle it.
    for (int round = 0; round < 8 && (!dirtyColliders_.empty() || !dirtyBodies_.empty()); ++round) {
        // The list is swapped out first because the work below can mark more colliders. Those land
        // in the emptied member list and are handled in the next round, not added to the vector
        // being walked.
        std::vector<Ref<Collider>> colliders;
        colliders.swap(dirtyColliders_);
        for (const Ref<Collider>& ref : colliders) {
            Collider* c = ref.Get();
            // The flag is already clear when a body rebuilt in the meantime took this collider in.
            if (!c || !c->syncPending_) continue;
            c->syncPending_ = false;
            // A collider that still has an actor is already in place. To be built anew it must be
            // detached first.
            if (!c->IsActiveAndEnabled() || c->system_ != this || c->actor_) continue;
            PlaceCollider(*c);
        }
        // Bodies come after colliders so that a body marked by PlaceCollider is rebuilt in the
        // same round. Whatever is still dirty after the last round stays queued for the next call.
        std::vector<Ref<RigidBody>> bodies;
        bodies.swap(dirtyBodies_);
        for (const Ref<RigidBody>& ref : bodies) {
            RigidBody* b = ref.Get();
            if (!b || !b->syncPending_) continue;
            b->syncPending_ = false;
            if (!b->IsActiveAndEnabled() || b->system_ != this) continue;
            RebuildBody(*b);
        }
    }
}

// Takes the collider out of its actor. A static or trigger actor holds just this collider and is
// destroyed with it; a body's actor serves other colliders too, so it stays and is marked for a
// rebuild.
void PhysicsSystem::Detach(Collider& collider) {
    Actor* a = collider.actor_;
    if (!a) return;
    collider.actor_ = nullptr;
    if (a->kind != ActorKind::Body) {
        DestroyActor(*a);
        return;
    }
    // The child shape stays in the compound until the body is rebuilt, which happens before
    // Bullet is used again; it must no longer name the collider.
    for (std::size_t i = 0; i < a->children.size(); ++i) {
        // The entry is blanked, not erased: children[i], shapes[i] and the compound's child i must
        // keep the same index.
        if (a->children[i].collider != &collider) continue;
        a->children[i].collider = nullptr;
        (a->compound ? a->shapes[i] : a->rootShape)->setUserPointer(nullptr);
    }
    MarkDirty(*a->body);
}

// Gives a collider without an actor its place: its owner body is marked to gather it, or it gets a
// trigger or static actor of its own. Triggers never join a body, even when they sit under one.
void PhysicsSystem::PlaceCollider(Collider& collider) {
    RigidBody* owner = collider.IsTrigger() ? nullptr : OwnerBody(collider);
    if (owner && !collider.CanMoveWithBody()) {
        if (!collider.warnedStaticUnderBody_) {
            Log::Warning("'{}' has a static-only collider under the body of '{}'; it stays static",
                         collider.Name(), owner->Name());
            collider.warnedStaticUnderBody_ = true;
        }
        owner = nullptr;
    }
    if (owner) {
        MarkDirty(*owner);  // the body gathers it when it is rebuilt
        return;
    }
    const Transform& t = collider.GetTransform();
    const Vector3 scale = AbsScale(t);
    std::unique_ptr<btCollisionShape> shape = collider.CreateShape(scale);
    // Without a shape the collider stays out of the world with no actor, and it is tried again
    // when something marks it dirty.
    if (!shape) return;

    auto actor = std::make_unique<Actor>();
    actor->kind = collider.IsTrigger() ? ActorKind::Trigger : ActorKind::Static;
    actor->collider = &collider;
    actor->builtScale = scale;
    // Remembering the version lets PushMovedTransforms skip this actor until its Transform changes
    // again.
    actor->version = t.Version();
    actor->object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *actor->object;
    object.setCollisionShape(shape.get());
    object.setWorldTransform(MakeTransform(t.TransformPoint(collider.Center()), t.Rotation()));
    int flags = object.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
    if (collider.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // The actor is held by pointer, so this address stays good when ownership moves into actors_
    // below.
    object.setUserPointer(actor.get());
    // Bullet keeps a bare pointer to the shape; the actor owns it and must outlive its use by the
    // object.
    actor->shapes.push_back(std::move(shape));

    world_->dynamics.addCollisionObject(&object, btBroadphaseProxy::DefaultFilter,
                                        btBroadphaseProxy::AllFilter);
    collider.actor_ = &AddActor(std::move(actor));
}

namespace {
// The colliders that move with `body`: solid ones on its object and on child objects without
// a live body of their own.
void GatherBodyColliders(const SceneObject& o, std::vector<Collider*>& out, bool isBodyObject) {
    if (!isBodyObject) {
        for (const auto& c : o.Components()) {
            if (IsLiveBody(*c)) return;
        }
    }
    for (const auto& c : o.Components()) {
        auto* collider = dynamic_cast<Collider*>(c.get());
        if (collider && collider->IsActiveAndEnabled()) out.push_back(collider);
    }
    for (const auto& child : o.Children()) {
        if (child->ActiveInHierarchy()) GatherBodyColliders(*child, out, false);
    }
}
}  // namespace

// Replaces the body's Bullet object with one built from the colliders it owns now. The old actor
// is taken apart first, then colliders are claimed from other actors, then the new shape, centre
// of mass and rigid body are made.
void PhysicsSystem::RebuildBody(RigidBody& body) {
    std::vector<Collider*> gathered;
    GatherBodyColliders(body.GetSceneObject(), gathered, true);
    std::erase_if(gathered, [this](Collider* c) {
        return c->system_ != this || c->IsTrigger() || !c->CanMoveWithBody();
    });

    Actor* old = body.actor_;
    // The stored velocities serve a first build or a body that was kinematic. A dynamic one has
    // newer values in Bullet, which must be read before its actor is destroyed.
    Vector3 velocity = body.velocity_;
    Vector3 angularVelocity = body.angularVelocity_;
    if (old) {
        if (old->IsDynamic()) {
            velocity = FromBullet(old->Rigid()->getLinearVelocity());
            angularVelocity = FromBullet(old->Rigid()->getAngularVelocity());
        }
        for (auto& child : old->children) {
            if (!child.collider) continue;
            if (std::find(gathered.begin(), gathered.end(), child.collider) == gathered.end()) {
                child.collider->actor_ = nullptr;
                // No longer part of this body, so it needs a place of its own or under another
                // body, which the next round finds.
                MarkDirty(*child.collider);
            } else {
                child.collider->actor_ = nullptr;  // taken over below
            }
        }
        body.actor_ = nullptr;
        // Every collider and the body have let go of the old actor by now; a pointer left behind
        // would dangle.
        DestroyActor(*old);
    }
    for (Collider* c : gathered) {
        // Taking a collider from another body marks that body dirty, which is one reason
        // SyncStructure runs in rounds.
        if (c->actor_) Detach(*c);  // a static collider until now, or another body's
        c->syncPending_ = false;
    }

    const Transform& bt = body.GetTransform();
    const Vector3 bodyPosition = bt.Position();
    const Quaternion bodyRotation = bt.Rotation();
    const Quaternion toBody = glm::inverse(bodyRotation);

    struct Part {
        Collider* collider;
        std::unique_ptr<btCollisionShape> shape;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        float volume;
    };
    std::vector<Part> parts;
    for (Collider* c : gathered) {
        const Transform& ct = c->GetTransform();
        const Vector3 scale = AbsScale(ct);
        std::unique_ptr<btCollisionShape> shape = c->CreateShape(scale);
        if (!shape) continue;
        // Position and rotation are relative to the body's rotation and origin but not its scale,
        // since the shape already carries the scale. The small floor on the volume keeps a flat
        // shape from having no weight in the centre of mass.
        parts.push_back({c, std::move(shape),
                         toBody * (ct.TransformPoint(c->Center()) - bodyPosition),
                         toBody * ct.Rotation(), scale, std::max(c->Volume(scale), 1e-6f)});
    }

    auto actor = std::make_unique<Actor>();
    actor->kind = ActorKind::Body;
    actor->body = &body;
    actor->builtScale = AbsScale(bt);
    actor->version = bt.Version();
    float totalVolume = 0.0f;
    // The centre of mass is the average of the part positions weighted by volume. A part of volume
    // 1 at x = 0 and one of volume 3 at x = 2 give (0 + 6) / 4 = 1.5.
    for (const Part& p : parts) {
        actor->centerOfMass += p.volume * p.position;
        totalVolume += p.volume;
    }
    if (totalVolume > 0.0f) actor->centerOfMass /= totalVolume;

    // A w of 1 or -1 both mean no turn. For a lone part the centre of mass equals its position, so
    // the shape sits right at the Bullet object's origin and needs no offset; a turned part still
    // needs a compound to hold its rotation.
    const bool single = parts.size() == 1 && std::abs(std::abs(parts[0].rotation.w) - 1.0f) < 1e-6f;
    if (single) {
        // One unturned collider needs no compound around it: Bullet's fastest path.
        Part& p = parts[0];
        p.shape->setUserPointer(p.collider);
        actor->children.push_back({p.collider, p.collider->GetTransform().Version(), p.scale,
                                   &p.collider->GetSceneObject() == &body.GetSceneObject()});
        actor->rootShape = std::move(p.shape);
    } else if (!parts.empty()) {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        // Compound children, children and shapes are filled in one pass so they share an index,
        // which Detach and PushMovedTransforms rely on.
        for (Part& p : parts) {
            compound->addChildShape(MakeTransform(p.position - actor->centerOfMass, p.rotation),
                                    p.shape.get());
            p.shape->setUserPointer(p.collider);
            actor->children.push_back({p.collider, p.collider->GetTransform().Version(), p.scale,
                                       &p.collider->GetSceneObject() == &body.GetSceneObject()});
            actor->shapes.push_back(std::move(p.shape));
        }
        // Taken before ownership moves to rootShape. It owns nothing, and it is what tells a
        // compound body from a lone shape.
        actor->compound = compound.get();
        actor->rootShape = std::move(compound);
    } else {
        // A body without colliders still moves; it touches nothing.
        actor->rootShape = std::make_unique<btEmptyShape>();
    }

    // The zero mass is a placeholder for a dynamic body, whose real mass is set in
    // ApplyBodySettings; a kinematic body keeps it.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, actor->rootShape.get());
    // Bullet's origin for a body is its centre of mass, not the Transform's position. PhysicsPose
    // takes the same offset off again.
    info.m_startWorldTransform =
        MakeTransform(bodyPosition + bodyRotation * actor->centerOfMass, bodyRotation);
    actor->object = std::make_unique<btRigidBody>(info);
    btRigidBody& rb = *actor->Rigid();
    rb.setUserPointer(actor.get());
    int flags = rb.getCollisionFlags();
    if (body.isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (parts.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rb.setCollisionFlags(flags);
    // A kinematic body is moved by code, so it must not fall asleep when Bullet sees it at rest.
    if (body.isKinematic_) rb.setActivationState(DISABLE_DEACTIVATION);

    // A collider whose values make no shape stays out until they change.
    for (const auto& child : actor->children)
        child.collider->actor_ = actor.get();
    Actor& placed = AddActor(std::move(actor));
    body.actor_ = &placed;
    // Mass, gravity, damping and axes before the world sees the body (it keeps a body's own
    // gravity once BT_DISABLE_WORLD_GRAVITY is set).
    ApplyBodySettings(body);
    // Kinematic bodies must be added with explicit filters or Bullet files them as static.
    world_->dynamics.addRigidBody(&rb, btBroadphaseProxy::DefaultFilter,
                                  btBroadphaseProxy::AllFilter);
    if (!body.isKinematic_) {
        rb.setLinearVelocity(ToBullet(velocity));
        rb.setAngularVelocity(ToBullet(angularVelocity));
    }
    // Both poses are set alike so that drawing has no older pose to blend from.
    body.currentPose_ = body.previousPose_ = {bodyPosition, bodyRotation};
}

// Copies the component's settings to its Bullet body. Without an actor it does nothing, and
// RebuildBody applies them once there is one.
void PhysicsSystem::ApplyBodySettings(RigidBody& body) {
    Actor* a = body.actor_;
    if (!a) return;
    btRigidBody& rb = *a->Rigid();
    if (!body.isKinematic_) {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        // An empty shape gives no usable inertia, and Bullet reads zero inertia as an axis that
        // cannot turn. A made-up tenth of the mass is used instead: a mass of 2 gives 0.2 on each
        // axis.
        if (!a->children.empty()) {
            a->rootShape->calculateLocalInertia(body.mass_, inertia);
        } else {
            inertia.setValue(0.1f * body.mass_, 0.1f * body.mass_, 0.1f * body.mass_);
        }
        rb.setMassProps(body.mass_, inertia);
        rb.updateInertiaTensor();
    }
    rb.setDamping(DampingFromDrag(body.drag_), DampingFromDrag(body.angularDrag_));

    int flags = rb.getFlags();
    if (body.useGravity_) {
        flags &= ~BT_DISABLE_WORLD_GRAVITY;
        rb.setFlags(flags);
        // Bullet turns this acceleration into a force using the body's present mass, so it must
        // follow setMassProps.
        rb.setGravity(world_->dynamics.getGravity());
    } else {
        flags |= BT_DISABLE_WORLD_GRAVITY;
        rb.setFlags(flags);
        rb.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }

    const RigidbodyConstraints k = body.constraints_;
    // A factor of 0 freezes an axis and 1 leaves it free: freezing position Y alone gives the
    // linear factors (1, 0, 1).
    auto free = [k](RigidbodyConstraints bit) { return HasConstraint(k, bit) ? 0.0f : 1.0f; };
    rb.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                 free(RigidbodyConstraints::FreezePositionY),
                                 free(RigidbodyConstraints::FreezePositionZ)));
    rb.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                  free(RigidbodyConstraints::FreezeRotationY),
                                  free(RigidbodyConstraints::FreezeRotationZ)));
    // Bullet's own ratio of angular to linear sleeping speed.
    rb.setSleepingThresholds(body.sleepThreshold_, 1.25f * body.sleepThreshold_);
    // A sleeping body would not react to new gravity or freed axes until something else woke it.
    if (!body.isKinematic_) rb.activate(true);
}

// Stores the actor's own slot in actors_, which lets DestroyActor find it without a search.
Actor& PhysicsSystem::AddActor(std::unique_ptr<Actor> actor) {
    actor->index = actors_.size();
    actors_.push_back(std::move(actor));
    return *actors_.back();
}

void PhysicsSystem::DestroyActor(Actor& actor) {
    // The object leaves the world and the tracker drops its bare Actor pointers while the actor
    // still exists; both would otherwise refer to freed memory.
    world_->dynamics.removeCollisionObject(actor.object.get());
    contacts_->Forget(actor);
    const std::size_t index = actor.index;
    // The last actor fills the gap, so removal is quick but the order of actors_ is not kept.
    // Removing slot 1 of 4 moves the actor from slot 3 to slot 1 and sets its index to 1.
    if (index + 1 != actors_.size()) {
        std::swap(actors_[index], actors_.back());
        actors_[index]->index = index;
    }
    actors_.pop_back();  // `actor` dies here
}

}  // namespace engine
