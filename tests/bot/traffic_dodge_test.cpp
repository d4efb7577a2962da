#include <gtest/gtest.h>

#include "bot/CityView.h"
#include "bot/TrafficDodge.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "support/EngineFixture.h"
#include "world/Car.h"

namespace vantry::test {
namespace {

using bot::TrafficDodge;
using engine::Vector3;

class TrafficDodgeTest : public EngineTest {
protected:
    // A car at `at` driving along +Z at 6 m/s.
    Car& CarAt(const Vector3& at) {
        engine::SceneObject& o = ActiveScene().CreateObject("Car");
        o.GetTransform().SetPosition(at);
        auto& car = o.AddComponent<Car>();
        car.speed = 6.0f;
        return car;
    }
    Vector3 Escape(const Vector3& hero) {
        city.Refresh(0.0f, true);
        return TrafficDodge::Escape(city, hero);
    }
    bot::CityView city;
};

TEST_F(TrafficDodgeTest, StepsOutOfTheLaneOfACarAboutToRunTheHeroOver) {
    CarAt({0.0f, 0.0f, 0.0f});
    // Dead ahead and a little to the right (+X is the car's right): out to the right.
    const Vector3 right = Escape({0.3f, 0.0f, 6.0f});
    EXPECT_FLOAT_EQ(right.x, 1.0f);
    EXPECT_FLOAT_EQ(right.z, 0.0f);
    // A little to its left: out to the left.
    const Vector3 left = Escape({-0.5f, 0.0f, 6.0f});
    EXPECT_FLOAT_EQ(left.x, -1.0f);
    EXPECT_FLOAT_EQ(left.z, 0.0f);
}

TEST_F(TrafficDodgeTest, IgnoresCarsThatPassByAreFarOrAreWrecked) {
    Car& car = CarAt({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Escape({3.0f, 0.0f, 4.0f}), engine::Vec3::Zero) << "beside its lane";
    EXPECT_EQ(Escape({0.0f, 0.0f, 15.0f}), engine::Vec3::Zero) << "more than 1.3 s ahead";
    EXPECT_EQ(Escape({0.0f, 0.0f, -6.0f}), engine::Vec3::Zero) << "behind it";
    car.destroyed = true;
    EXPECT_EQ(Escape({0.0f, 0.0f, 5.0f}), engine::Vec3::Zero) << "a wreck drives nowhere";
}

}  // namespace
}  // namespace vantry::test
