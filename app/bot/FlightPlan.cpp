#include "bot/FlightPlan.h"

#include <algorithm>

#include "bot/CityView.h"
#include "bot/HeroView.h"
#include "engine/core/SceneObject.h"
#include "game/levels/LevelCircle.h"

namespace vantry::bot {
namespace {

// The hero's body is centred this far above its feet: the feet fly this far below the middle
// of the opening.
constexpr float kBodyCentre = 0.7f;
// Height control: the wanted upward acceleration for a height error (1/s²) and a climb (1/s).
constexpr float kHeightGain = 1.6f;
constexpr float kClimbDamping = 2.2f;
constexpr float kGravity = 9.81f;
// Upward acceleration of the held jetpack: 130 N on the 10 kg hero, mostly upwards.
constexpr float kThrust = 12.75f;
// Behind the ring, on its axis: where the hero goes first when it has passed beside it.
constexpr float kComeRound = 6.0f;
// Farther than this beside the ring's middle, the hero has missed the opening (1.6 m half).
constexpr float kMissedBy = 1.3f;
// Farther than kOnAxis beside the ring's axis and kLineUpDistance in front of it, the hero
// lines up on the axis before going in; on it, it aims kFollowThrough past the opening.
constexpr float kOnAxis = 0.3f;
constexpr float kLineUpDistance = 2.0f;
constexpr float kFollowThrough = 2.0f;

}  // namespace

void FlightPlan::Think(BotSenses& senses, BotIntent& intent) {
    const LevelCircle* ring = senses.city.NextRing();
    if (!ring) return;
    const HeroView& hero = senses.hero;
    const engine::Vector3 at = hero.Position();
    const engine::Vector3 centre = ring->GetTransform().Position();
    const engine::Vector3 through =
        FlatDirection(engine::Vec3::Zero, ring->GetTransform().Forward());

    // Along the ring's axis (negative: not yet through) and beside it.
    const engine::Vector3 offset = Flat(at - centre);
    const float along = glm::dot(offset, through);
    const float beside = glm::length(offset - through * along);
    engine::Vector3 aim;
    if (along > -0.5f && beside > kMissedBy) {
        aim = centre - through * kComeRound;  // passed beside it: round to its front again
    } else if (along < -kLineUpDistance && beside > kOnAxis) {
        // Off its axis: line up on it first, a few metres in front of the opening.
        aim = centre - through * std::min(-along * 0.5f, kLineUpDistance * 2.0f);
    } else {
        // On the axis: on through the middle, square to the opening.
        aim = centre + through * kFollowThrough;
    }
    intent.move = FlatDirection(at, aim);
    intent.travelling = true;

    if (!hero.JetpackOn()) return;
    const float height = centre.y - kBodyCentre;
    const float climb = hero.Velocity().y;
    const float wanted = kHeightGain * (height - at.y) - kClimbDamping * climb;
    const float share = std::clamp((wanted + kGravity) / kThrust, 0.0f, 1.0f);
    pulse_ += share;
    intent.fly = pulse_ >= 1.0f;
    if (intent.fly) pulse_ -= 1.0f;
}

}  // namespace vantry::bot
