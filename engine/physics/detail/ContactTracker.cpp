#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Access.h"
#include "engine/physics/detail/World.h"

namespace engine::physics_detail {

namespace {

// Collects the colliders whose real shape touches one trigger.
class TriggerContacts final : public btCollisionWorld::ContactResultCallback {
public:
    using Found = ContactTracker::Found;
    TriggerContacts(const PhysicsSystem& system, const Actor& trigger, std::vector<Found>& out)
        : system_(system),
          trigger_(trigger),
          ownBody_(trigger.collider ? trigger.collider->AttachedRigidbody() : nullptr),
          out_(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Actor* other = ActorOf(proxy);
        if (!other || other == &trigger_) return false;
        if (other->kind != ActorKind::Body) return true;
        // A body's own colliders never make contacts with its triggers.
        return !other->children.empty() && !(ownBody_ && other->body == ownBody_);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                             int, const btCollisionObjectWrapper* wrap1, int, int) override {
        if (point.getDistance() > 0.0f) return 0;  // near, not touching
        const btCollisionObjectWrapper* otherWrap =
            wrap0->getCollisionObject() == trigger_.object.get() ? wrap1 : wrap0;
        const Actor* otherActor = ActorOf(otherWrap->getCollisionObject());
        if (!otherActor) return 0;
        Collider* other = ColliderOf(*otherActor, otherWrap->getCollisionShape());
        Collider* self = trigger_.collider;
        if (!other || other == last_) return 0;
        last_ = other;
        if (!system_.TriggerContactAllowed(*self, *other)) return 0;
        const std::uint32_t idA = Access::ContactId(*self);
        const std::uint32_t idB = Access::ContactId(*other);
        const std::uint64_t key =
            idA < idB ? (std::uint64_t{idA} << 32) | idB : (std::uint64_t{idB} << 32) | idA;
        out_.push_back({key, self, other});
        return 0;
    }

private:
    const PhysicsSystem& system_;
    const Actor& trigger_;
    const RigidBody* ownBody_;
    std::vector<Found>& out_;
    const Collider* last_ = nullptr;  // contact points come in runs per collider
};

}  // namespace

void ContactTracker::Detect(World& world, const std::vector<std::unique_ptr<Actor>>& actors) {
    std::vector<Found>& found = found_;
    found.clear();
    for (const auto& actor : actors) {
        if (actor->kind != ActorKind::Trigger) continue;
        TriggerContacts callback(system_, *actor, found);
        world.dynamics.contactTest(actor->object.get(), callback);
    }
    std::sort(found.begin(), found.end(),
              [](const Found& x, const Found& y) { return x.key < y.key; });
    found.erase(std::unique(found.begin(), found.end(),
                            [](const Found& x, const Found& y) { return x.key == y.key; }),
                found.end());

    std::vector<std::uint64_t>& touching = nextTouching_;
    touching.clear();
    for (const Found& f : found) {
        touching.push_back(f.key);
        if (!std::binary_search(touching_.begin(), touching_.end(), f.key)) {
            began_.push_back({f.key, Ref<Collider>(f.a), Ref<Collider>(f.b)});
        }
    }
    touching_.swap(touching);
}

void ContactTracker::Deliver() {
    std::vector<Pair>& pairs = delivering_;
    pairs.swap(began_);
    auto live = [](const Ref<Collider>& c) { return c && c->IsActiveAndEnabled(); };
    for (const Pair& p : pairs) {
        // A side an earlier handler destroyed or switched off takes no part any more.
        if (!live(p.a) || !live(p.b)) continue;
        DeliverOne(p.a, p.b);
        if (!live(p.a) || !live(p.b)) continue;
        DeliverOne(p.b, p.a);
    }
    pairs.clear();
}

void ContactTracker::DeliverOne(const Ref<Collider>& self, const Ref<Collider>& other) {
    SceneObject& object = self->GetSceneObject();
    // The body's object hears about contacts of colliders on its children too.
    RigidBody* body = self->AttachedRigidbody();
    const Ref<SceneObject> bodyObject(
        body && &body->GetSceneObject() != &object ? &body->GetSceneObject() : nullptr);
    Lifecycle::SendTriggerEnter(object, other);
    if (SceneObject* o = bodyObject.Get()) Lifecycle::SendTriggerEnter(*o, other);
}

}  // namespace engine::physics_detail
