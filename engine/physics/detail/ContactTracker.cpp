#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>
#include <functional>
#include <iterator>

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
        : system_(system), trigger_(trigger), out_(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Actor* other = ActorOf(proxy);
        if (!other || other == &trigger_) return false;
        if (other->kind != ActorKind::Body) return true;
        // A body's own colliders never make contacts with its triggers.
        if (other->children.empty()) return false;
        const RigidBody* own = OwnBody();
        return !(own && other->body == own);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                             int, const btCollisionObjectWrapper* wrap1, int, int) override {
        if (point.getDistance() > 0.0f) return 0;  // near, not touching
        const btCollisionObjectWrapper* otherWrap =
            wrap0->getCollisionObject() == trigger_.object.get() ? wrap1 : wrap0;
        const Actor* otherActor = ActorOf(otherWrap->getCollisionObject());
        if (!otherActor) return 0;
        Collider* other = ColliderOf(*otherActor, otherWrap->getCollisionShape());
        if (!other || other == last_) return 0;
        last_ = other;
        if (record_) {
            if (record_->touchingCount < record_->touching.size()) {
                record_->touching[record_->touchingCount++] = other;
            } else {
                overflow_ = true;
            }
        }
        Touch(*other);
        return 0;
    }

    // Tests the trigger against `overlap`'s object, keeping the outcome in it.
    void Test(btCollisionWorld& world, ContactTracker::Overlap& overlap) {
        overlap.touchingCount = 0;
        record_ = &overlap;
        overflow_ = false;
        world.contactPairTest(trigger_.object.get(), overlap.other->object.get(), *this);
        record_ = nullptr;
        overlap.tested = !overflow_;
        overlap.triggerPose = trigger_.object->getWorldTransform();
        overlap.otherPose = overlap.other->object->getWorldTransform();
        overlap.otherShapes = overlap.other->shapeVersion;
    }
    // The outcome of the last test again.
    void Replay(const ContactTracker::Overlap& overlap) {
        for (std::uint8_t k = 0; k < overlap.touchingCount; ++k)
            Touch(*overlap.touching[k]);
    }

private:
    void Touch(Collider& other) {
        Collider* self = trigger_.collider;
        if (!system_.TriggerContactAllowed(*self, other)) return;
        const std::uint32_t idA = Access::ContactId(*self);
        const std::uint32_t idB = Access::ContactId(other);
        const std::uint64_t key =
            idA < idB ? (std::uint64_t{idA} << 32) | idB : (std::uint64_t{idB} << 32) | idA;
        out_.push_back({key, self, &other});
    }

    const PhysicsSystem& system_;
    const Actor& trigger_;
    // The trigger's body, looked up once and only when a body is met.
    const RigidBody* OwnBody() const {
        if (!ownBodyKnown_) {
            ownBody_ = trigger_.collider ? trigger_.collider->AttachedRigidbody() : nullptr;
            ownBodyKnown_ = true;
        }
        return ownBody_;
    }
    mutable const RigidBody* ownBody_ = nullptr;
    mutable bool ownBodyKnown_ = false;
    std::vector<Found>& out_;
    const Collider* last_ = nullptr;  // contact points come in runs per collider
    ContactTracker::Overlap* record_ = nullptr;
    bool overflow_ = false;
};

// Member by member: a btVector3's fourth float is padding, which need not match.
bool SameVector(const btVector3& a, const btVector3& b) {
    return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
}

bool SamePose(const btTransform& a, const btTransform& b) {
    return SameVector(a.getOrigin(), b.getOrigin()) &&
           SameVector(a.getBasis()[0], b.getBasis()[0]) &&
           SameVector(a.getBasis()[1], b.getBasis()[1]) &&
           SameVector(a.getBasis()[2], b.getBasis()[2]);
}

}  // namespace

namespace {

bool OverlapLess(const Actor* t0, const Actor* o0, const Actor* t1, const Actor* o1) {
    return t0 != t1 ? std::less<const Actor*>()(t0, t1) : std::less<const Actor*>()(o0, o1);
}

// Whether the broadphase boxes of the two objects still overlap.
bool BoxesOverlap(const Actor& a, const Actor& b) {
    const auto* pa = static_cast<const btDbvtProxy*>(a.object->getBroadphaseHandle());
    const auto* pb = static_cast<const btDbvtProxy*>(b.object->getBroadphaseHandle());
    return pa && pb && Intersect(pa->leaf->volume, pb->leaf->volume);
}

}  // namespace

void ContactTracker::Forget(const Actor& actor) {
    std::erase_if(overlaps_,
                  [&](const Overlap& o) { return o.trigger == &actor || o.other == &actor; });
    std::erase_if(noticed_, [&](const std::pair<Actor*, Actor*>& p) {
        return p.first == &actor || p.second == &actor;
    });
}

void ContactTracker::UpdateOverlaps() {
    if (!noticed_.empty()) {
        // The filter is asked about a pair again whenever the broadphase meets it again, so most
        // pairs are listed already and many come several times: the bare pairs (one per trigger
        // side) are sorted like the list and cut to the new ones before anything is merged.
        sides_.clear();
        for (const auto& [a, b] : noticed_) {
            if (a->kind == ActorKind::Trigger) sides_.emplace_back(a, b);
            if (b->kind == ActorKind::Trigger) sides_.emplace_back(b, a);
        }
        noticed_.clear();
        std::sort(sides_.begin(), sides_.end(), [](const auto& x, const auto& y) {
            return OverlapLess(x.first, x.second, y.first, y.second);
        });
        fresh_.clear();
        auto listed = overlaps_.begin();
        const std::pair<Actor*, Actor*>* last = nullptr;
        for (const auto& side : sides_) {
            if (last && *last == side) continue;
            last = &side;
            while (listed != overlaps_.end() &&
                   OverlapLess(listed->trigger, listed->other, side.first, side.second)) {
                ++listed;
            }
            // A pair already listed keeps its entry and its last test.
            if (listed != overlaps_.end() && listed->trigger == side.first &&
                listed->other == side.second) {
                continue;
            }
            Overlap& o = fresh_.emplace_back();
            o.trigger = side.first;
            o.other = side.second;
        }
        if (!fresh_.empty()) {
            merged_.clear();
            // Room to spare: the list grows by a few pairs now and then, and the two buffers
            // trade places at every merge.
            const std::size_t need = overlaps_.size() + fresh_.size();
            if (merged_.capacity() < need) merged_.reserve(need * 2);
            std::merge(overlaps_.begin(), overlaps_.end(), fresh_.begin(), fresh_.end(),
                       std::back_inserter(merged_), [](const Overlap& x, const Overlap& y) {
                           return OverlapLess(x.trigger, x.other, y.trigger, y.other);
                       });
            overlaps_.swap(merged_);
        }
    }
    std::erase_if(overlaps_, [](const Overlap& o) { return !BoxesOverlap(*o.trigger, *o.other); });
}

void ContactTracker::Detect(World& world) {
    UpdateOverlaps();
    std::vector<Found>& found = found_;
    found.clear();
    for (std::size_t i = 0; i < overlaps_.size();) {
        Actor& trigger = *overlaps_[i].trigger;
        TriggerContacts callback(system_, trigger, found);
        // What a contact test of the trigger against the world does, for these objects only:
        // the trigger's own box against each one's broadphase box, then the real shapes.
        btVector3 min, max;
        trigger.object->getCollisionShape()->getAabb(trigger.object->getWorldTransform(), min, max);
        const btDbvtVolume bounds = btDbvtVolume::FromMM(min, max);
        const btTransform& triggerPose = trigger.object->getWorldTransform();
        for (; i < overlaps_.size() && overlaps_[i].trigger == &trigger; ++i) {
            Overlap& overlap = overlaps_[i];
            btCollisionObject* other = overlap.other->object.get();
            const auto* proxy = static_cast<const btDbvtProxy*>(other->getBroadphaseHandle());
            if (!Intersect(proxy->leaf->volume, bounds) ||
                !callback.needsCollision(other->getBroadphaseHandle())) {
                overlap.tested = false;
                continue;
            }
            if (overlap.tested && overlap.otherShapes == overlap.other->shapeVersion &&
                SamePose(overlap.triggerPose, triggerPose) &&
                SamePose(overlap.otherPose, other->getWorldTransform())) {
                callback.Replay(overlap);
            } else {
                callback.Test(world.dynamics, overlap);
            }
        }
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
