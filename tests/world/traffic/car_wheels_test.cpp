#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "scenes/templates/CarLook.h"
#include "support/EngineFixture.h"

namespace vantry::test {
namespace {

using engine::Vector3;

// The wheels are posed only while something draws.
class CarWheelsTest : public EngineTest {
protected:
    CarWheelsTest() { GetEngine().AddSystem<engine::RenderSystem>(); }

    // A car driven by hand at 8 m/s round a circle of `radius` (positive: to its right; 0:
    // straight on) for a second.
    scenes::CarWheels& Drive(float radius) {
        engine::SceneObject& car = ActiveScene().CreateObject("Car");
        scenes::BuildCarModel(car, 0);
        auto& wheels = *car.GetComponent<scenes::CarWheels>();
        StepFrames(1);
        const float speed = 8.0f;
        for (int frame = 1; frame <= 60; ++frame) {
            const float s = speed * kFrame * static_cast<float>(frame);
            float heading = 0.0f;  // radians to the right of +z
            Vector3 at{0.0f, 0.0f, s};
            if (radius != 0.0f) {
                heading = s / radius;
                at = {radius * (1.0f - std::cos(heading)), 0.0f, radius * std::sin(heading)};
            }
            car.GetTransform().SetPosition(at);
            car.GetTransform().SetRotation(
                engine::QuatAngleAxis(glm::degrees(heading), engine::Vec3::Up));
            StepFrames(1);
        }
        return wheels;
    }
    // The yaw of a wheel about the car's vertical, degrees to the right.
    static float Yaw(const engine::Transform& wheel) {
        const Vector3 axle = wheel.LocalRotation() * engine::Vec3::Right;
        return glm::degrees(std::atan2(-axle.z, axle.x));
    }
};

// The front wheels point into the curve by the angle that drives it, the back ones straight;
// a curve tighter than the lock is driven at full lock.
TEST_F(CarWheelsTest, TheFrontWheelsSteerIntoTheCurveTheCarDrives) {
    const float wheelbase = 2.0f * scenes::CarLook::kWheelBase;
    struct Case {
        float radius;
        float steer;
    };
    const Case cases[] = {
        {0.0f, 0.0f},
        {12.0f, glm::degrees(std::atan(wheelbase / 12.0f))},
        {-12.0f, -glm::degrees(std::atan(wheelbase / 12.0f))},
        {2.0f, scenes::CarWheels::kMaxSteer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        const scenes::CarWheels& wheels = Drive(c.radius);
        EXPECT_NEAR(wheels.Steered(), c.steer, 0.5f);
        ASSERT_EQ(wheels.wheels.size(), 4u);
        for (const auto& wheel : wheels.wheels) {
            const bool front = wheel->LocalPosition().z > 0.0f;
            EXPECT_NEAR(Yaw(*wheel), front ? c.steer : 0.0f, 0.5f) << "front " << front;
        }
    }
}

// Headless, the wheels keep still and their turn is counted all the same.
class CarWheelsHeadlessTest : public EngineTest {};

TEST_F(CarWheelsHeadlessTest, TheWheelsStandWhileNothingDrawsButTheTurnIsCounted) {
    engine::SceneObject& car = ActiveScene().CreateObject("Car");
    scenes::BuildCarModel(car, 0);
    auto& wheels = *car.GetComponent<scenes::CarWheels>();
    StepFrames(1);
    ASSERT_FALSE(wheels.wheels.empty());
    const engine::Quaternion rest = wheels.wheels[0]->LocalRotation();
    for (int frame = 1; frame <= 30; ++frame) {
        car.GetTransform().SetPosition({0.0f, 0.0f, 0.02f * static_cast<float>(frame)});
        StepFrames(1);
    }
    EXPECT_GT(wheels.Turned(), 30.0f);
    EXPECT_EQ(wheels.wheels[0]->LocalRotation(), rest);
}

}  // namespace
}  // namespace vantry::test
