#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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
class ContactTracker {
public:
    explicit ContactTracker(PhysicsSystem& system) : system_(system) {}

    // Tests every trigger against the world (real shapes) and keeps the pairs that were not
    // touching after the previous call.
    void Detect(World& world, const std::vector<std::unique_ptr<Actor>>& actors);
    // Sends OnTriggerEnter for the pairs Detect found, from that snapshot.
    void Deliver();

    // A touching pair as a contact test finds it.
    struct Found {
        std::uint64_t key;
        Collider* a;
        Collider* b;
    };

private:
    struct Pair {
        std::uint64_t key = 0;
        Ref<Collider> a;
        Ref<Collider> b;
    };
    static void DeliverOne(const Ref<Collider>& self, const Ref<Collider>& other);

    PhysicsSystem& system_;
    std::vector<std::uint64_t> touching_;  // sorted
    std::vector<Pair> began_;
    // Kept for their storage: a step's findings, the next touching list, the pairs delivered.
    std::vector<Found> found_;
    std::vector<std::uint64_t> nextTouching_;
    std::vector<Pair> delivering_;
};

}  // namespace engine::physics_detail
