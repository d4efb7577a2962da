#include "bot/TrafficDodge.h"

#include <cmath>

#include "bot/CityView.h"
#include "bot/HeroView.h"
#include "engine/core/SceneObject.h"
#include "world/Car.h"

namespace vantry::bot {
namespace {
// The car template's half width and half length, metres.
constexpr float kCarHalfWidth = 0.9f;
constexpr float kCarHalfLength = 2.0f;
// The hero's body radius.
constexpr float kHeroRadius = 0.35f;
}  // namespace

engine::Vector3 TrafficDodge::Escape(const CityView& city, const engine::Vector3& hero) {
    float nearest = 1e9f;
    engine::Vector3 away{0.0f};
    for (const auto& car : city.Cars()) {
        if (!car || car->destroyed || !car->GetSceneObject().ActiveInHierarchy()) continue;
        const engine::Vector3 at = car->GetTransform().Position();
        const engine::Vector3 heading =
            FlatDirection(engine::Vec3::Zero, car->GetTransform().Forward());
        if (heading == engine::Vec3::Zero) continue;
        const engine::Vector3 offset = Flat(hero - at);
        const float ahead = glm::dot(offset, heading);
        const engine::Vector3 side = offset - heading * ahead;
        const float beside = glm::length(side);
        const float reach = car->speed * kLookAhead + kCarHalfLength + kHeroRadius;
        if (ahead < -kCarHalfLength || ahead > reach) continue;
        if (beside > kCarHalfWidth + kHeroRadius + kMargin) continue;
        if (ahead >= nearest) continue;
        nearest = ahead;
        // Out of the lane on the side the hero is on (either side when dead ahead).
        const engine::Vector3 right = glm::cross(engine::Vec3::Up, heading);
        away = glm::dot(side, right) >= 0.0f ? right : -right;
    }
    return away;
}

}  // namespace vantry::bot
