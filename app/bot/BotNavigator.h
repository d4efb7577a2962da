#pragma once

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace vantry::bot {

// Walks the hero to a point along the scene's navigation mesh: a path from NavMesh's
// CalculatePath, followed corner by corner, planned again when the goal moves, when the walker
// strays from the path and every so often. Without a mesh it heads straight for the goal.
// Seconds are game-clock seconds.
class BotNavigator {
public:
    // A goal that moved this far is planned for again.
    static constexpr float kReplanDistance = 1.5f;
    static constexpr float kReplanSeconds = 1.0f;

    // The flat unit direction to walk from `from` towards `goal` now (zero once within
    // `arrive` metres of it).
    engine::Vector3 Steer(const engine::Vector3& from, const engine::Vector3& goal, float now,
                          float arrive = 0.3f);
    // The last plan reaches the goal (or ends within a couple of metres of it).
    bool Reachable() const { return reachable_; }
    // Metres left along the last plan from where the walker was.
    float RemainingLength() const { return remaining_; }
    // Forget the plan (a new goal kind, a new scene).
    void Reset() { planned_ = false; }

private:
    void Plan(const engine::Vector3& from, const engine::Vector3& goal, float now);

    engine::NavMeshPath path_;
    std::size_t corner_ = 0;
    engine::Vector3 plannedGoal_{0.0f};
    float plannedAt_ = 0.0f;
    bool planned_ = false;
    bool reachable_ = true;
    float remaining_ = 0.0f;
};

}  // namespace vantry::bot
