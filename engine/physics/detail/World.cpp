/*
 * Maps Bullet's shapes and overlapping boxes back to the engine's actors and colliders, and
 * decides which pairs are simulated. Bullet asks the filter about a pair of boxes; it looks up
 * both actors, then rejects the pair or lets the layer matrix decide. Pairs with a trigger go to a
 * shared list instead. World installs the filter in the pair cache, and RefilterPairs repeats the
 * same test on pairs already cached.
 */
#include "engine/physics/detail/World.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine::physics_detail {

int Actor::Layer() const {
    return kind == ActorKind::Body ? body->GetSceneObject().Layer() : collider->Layer();
}

Collider* ColliderOf(const Actor& actor, const btCollisionShape* shape) {
    if (actor.kind != ActorKind::Body) return actor.collider;
    // Compound children carry their collider; stale ones carry nothing.
    return shape ? static_cast<Collider*>(shape->getUserPointer()) : nullptr;
}

Collider* ColliderOfChild(const Actor& actor, int childIndex) {
    if (actor.kind != ActorKind::Body) return actor.collider;
    // Without a compound there is at most one collider, so the index is ignored; a body with no
    // colliders gives null.
    if (!actor.compound) return actor.children.empty() ? nullptr : actor.children[0].collider;
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= actor.children.size()) {
        return nullptr;
    }
    return actor.children[static_cast<std::size_t>(childIndex)].collider;
}

bool SimulationFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                               btBroadphaseProxy* proxy1) const {
    Actor* a = ActorOf(proxy0);
    Actor* b = ActorOf(proxy1);
    if (!a || !b) return false;
    // This comes before the dynamic test, so a trigger over a static collider is still recorded.
    // Layers are not consulted for such pairs.
    if (a->kind == ActorKind::Trigger || b->kind == ActorKind::Trigger) {
        if (triggerOverlaps_) triggerOverlaps_->emplace_back(a, b);
        return false;
    }
    // Kinematic bodies count as not dynamic, so they make no pair with static colliders or with
    // each other.
    if (!a->IsDynamic() && !b->IsDynamic()) return false;
    if ((a->kind == ActorKind::Body && a->children.empty()) ||
        (b->kind == ActorKind::Body && b->children.empty())) {
        return false;
    }
    return matrix_.Collides(a->Layer(), b->Layer());
}

World::World(const CollisionMatrix& matrix)
    : filter(matrix),
      dispatcher(&configuration),
      dynamics(&dispatcher, &broadphase, &solver, &configuration) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    dynamics.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static colliders are re-boxed when code moves them; the rest need no visit each step.
    dynamics.setForceUpdateAllAabbs(false);
}

void World::RefilterPairs() {
    struct Remover final : btOverlapCallback {
        explicit Remover(const SimulationFilter& f) : filter(f) {}
        bool processOverlap(btBroadphasePair& pair) override {
            // True tells the cache to drop the pair. Pairs that the matrix newly allows are not
            // added here.
            return !filter.needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
        }
        const SimulationFilter& filter;
    };
    Remover remover(filter);
    broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&remover, &dispatcher);
}

}  // namespace engine::physics_detail
