#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <LinearMath/btTransform.h>

#include "engine/core/Object.h"

namespace engine {
class Collider;
class PhysicsSystem;
}  // namespace engine

namespace engine::physics_detail {

struct Actor;
struct World;

// Remembers which trigger contacts exist and finds the ones that began. A pair is named by
// the contact ids of its colliders, which are new on every enable.
//
// Which objects a trigger may touch comes from the broadphase itself: every time two boxes
// begin to overlap, Bullet asks the simulation filter about the pair (which turns trigger pairs
// down), and the filter hands trigger pairs to Noticed(). The tracker keeps them until the
// boxes part, so a step tests each trigger's real shape against those objects only, instead of
// searching the whole tree for every trigger.
class ContactTracker {
public:
    explicit ContactTracker(PhysicsSystem& system) : system_(system) {}

    // Where the simulation filter puts the pairs with a trigger whose boxes began to overlap.
    std::vector<std::pair<Actor*, Actor*>>& Noticed() { return noticed_; }
    // An actor leaves the world: its pairs go.
    void Forget(const Actor& actor);

    // Tests every trigger against the objects its box overlaps (real shapes) and keeps the
    // pairs that were not touching after the previous call.
    void Detect(World& world);
    // Sends OnTriggerEnter for the pairs Detect found, from that snapshot.
    void Deliver();

    // A touching pair as a contact test finds it.
    struct Found {
        std::uint64_t key;
        Collider* a;
        Collider* b;
    };

    // A trigger and an object whose boxes overlap: the trigger's shape is tested against it.
    // The last test's input and outcome are kept: a pair neither of which moved since gives the
    // same outcome, so it is not tested again.
    struct Overlap {
        Actor* trigger = nullptr;
        Actor* other = nullptr;
        bool tested = false;
        std::uint8_t touchingCount = 0;  // colliders of `other` the trigger's shape touched
        std::uint32_t otherShapes = 0;   // other->shapeVersion when tested
        std::array<Collider*, 4> touching{};
        btTransform triggerPose;
        btTransform otherPose;
        bool SamePair(const Overlap& o) const { return trigger == o.trigger && other == o.other; }
    };

private:
    struct Pair {
        std::uint64_t key = 0;
        Ref<Collider> a;
        Ref<Collider> b;
    };
    static void DeliverOne(const Ref<Collider>& self, const Ref<Collider>& other);
    // Takes in what the filter noticed since the last step; drops pairs whose boxes parted.
    void UpdateOverlaps();

    PhysicsSystem& system_;
    std::vector<std::uint64_t> touching_;  // sorted
    std::vector<Pair> began_;
    // Kept for their storage: a step's findings, the next touching list, the pairs delivered.
    std::vector<Found> found_;
    std::vector<std::uint64_t> nextTouching_;
    std::vector<Pair> delivering_;
    std::vector<std::pair<Actor*, Actor*>> noticed_;
    std::vector<Overlap> overlaps_;                 // sorted by trigger, then other; unique
    std::vector<std::pair<Actor*, Actor*>> sides_;  // kept for their storage, as are the next two
    std::vector<Overlap> fresh_;
    std::vector<Overlap> merged_;
};

}  // namespace engine::physics_detail
