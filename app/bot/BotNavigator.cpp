#include "bot/BotNavigator.h"

#include <algorithm>

#include "bot/HeroView.h"

namespace vantry::bot {
namespace {
// A partial path that ends this close to its goal still counts as reaching it: the goal may
// stand on a kerb or a prop's footprint.
constexpr float kReachSlack = 2.0f;
// A corner this close is passed.
constexpr float kCornerReached = 0.6f;
// Farther than this from the path's current leg, the walker plans again.
constexpr float kStrayDistance = 3.0f;

float DistanceToSegment(const engine::Vector3& p, const engine::Vector3& a,
                        const engine::Vector3& b) {
    const engine::Vector3 ab = Flat(b - a);
    const engine::Vector3 ap = Flat(p - a);
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 1e-6f ? std::clamp(glm::dot(ap, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(ap - ab * t);
}
}  // namespace

void BotNavigator::Plan(const engine::Vector3& from, const engine::Vector3& goal, float now) {
    planned_ = true;
    plannedGoal_ = goal;
    plannedAt_ = now;
    corner_ = 1;
    path_ = {};
    const engine::NavMesh* mesh = engine::NavMesh::Active();
    if (!mesh || !mesh->CalculatePath(from, goal, path_) || path_.corners.size() < 2) {
        // Off the mesh (in the air, or no mesh at all): straight on.
        path_.corners = {from, goal};
        path_.status = engine::NavMeshPathStatus::Complete;
    }
    reachable_ = path_.status == engine::NavMeshPathStatus::Complete ||
                 FlatDistance(path_.corners.back(), goal) <= kReachSlack;
}

engine::Vector3 BotNavigator::Steer(const engine::Vector3& from, const engine::Vector3& goal,
                                    float now, float arrive) {
    if (FlatDistance(from, goal) <= arrive) return engine::Vec3::Zero;
    const bool stale = !planned_ || FlatDistance(plannedGoal_, goal) > kReplanDistance ||
                       now - plannedAt_ > kReplanSeconds || now < plannedAt_;
    if (stale) Plan(from, goal, now);
    while (corner_ + 1 < path_.corners.size() &&
           FlatDistance(from, path_.corners[corner_]) < kCornerReached) {
        ++corner_;
    }
    if (DistanceToSegment(from, path_.corners[corner_ - 1], path_.corners[corner_]) >
        kStrayDistance) {
        Plan(from, goal, now);
    }
    remaining_ = FlatDistance(from, path_.corners[corner_]);
    for (std::size_t i = corner_; i + 1 < path_.corners.size(); ++i)
        remaining_ += FlatDistance(path_.corners[i], path_.corners[i + 1]);
    // The last leg heads for the goal itself, which may have moved a little since planning.
    const engine::Vector3 next =
        corner_ + 1 == path_.corners.size() && reachable_ ? goal : path_.corners[corner_];
    return FlatDirection(from, next);
}

}  // namespace vantry::bot
