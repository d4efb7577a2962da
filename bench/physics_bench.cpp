// Cost of one physics step (0.02 s) in scenes shaped like the game's.
//   Boxes500Resting  500 1 m boxes resting on the ground, kept awake
//   Boxes500Stacked  100 stacks of 5 boxes, kept awake (many box-box contacts)
//   City             ground, 300 static buildings, 40 kinematic cars driven by their
//                    Transform, 60 capsule pedestrians walking by velocity, 30 coin triggers

#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vector3;

// Each Step call hands the engine exactly one fixed delta, so a timed iteration stands for one
// physics step and not for a rendered frame.
constexpr float kStep = engine::Time::kFixedDeltaTime;

// Owns the engine, and through it the scene: references returned by Scene() and Box() are good
// only while the World lives.
struct World {
    World() : engine(std::make_unique<engine::Engine>()) {
        engine->AddSystem<engine::PhysicsSystem>();
    }
    engine::Scene& Scene() { return engine->Scenes().ActiveScene(); }
    // Adds a collider but no RigidBody, so a box is static scenery unless the caller gives it a
    // body. The position is the box's centre and the size its full extents.
    engine::SceneObject& Box(const Vector3& position, const Vector3& size) {
        engine::SceneObject& o = Scene().CreateObject("Box");
        o.GetTransform().SetPosition(position);
        o.AddComponent<engine::BoxCollider>().SetSize(size);
        return o;
    }
    // The slab is 1 m thick and centred at y = -0.5, which puts its top face at y = 0. The start
    // heights in the scenes below count on that.
    void Ground(float extent) { Box({0.0f, -0.5f, 0.0f}, {extent, 1.0f, extent}); }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            engine->Step(kStep);
    }
    std::unique_ptr<engine::Engine> engine;
};

// A sleep threshold of zero keeps a motionless body in the simulation. With sleeping allowed, the
// resting scenes would settle and the benchmark would time an almost idle world.
engine::RigidBody& AwakeBody(engine::SceneObject& o) {
    auto& body = o.AddComponent<engine::RigidBody>();
    body.SetSleepThreshold(0.0f);
    return body;
}

void Boxes500Resting(benchmark::State& state) {
    World w;
    w.Ground(200.0f);
    for (int i = 0; i < 500; ++i) {
        // 25 columns by 20 rows at a 2 m pitch, from (-24, -20) for i = 0 to (24, 18) for i = 499.
        // The 1 m gaps mean that each box touches the ground and no neighbour.
        AwakeBody(w.Box({2.0f * static_cast<float>(i % 25) - 24.0f, 0.5f,
                         2.0f * static_cast<float>(i / 25) - 20.0f},
                        engine::Vec3::One));
    }
    // One simulated second, untimed, so that first contacts and settling stay out of the figures.
    w.Step(50);
    for (auto _ : state)
        w.Step();
}
BENCHMARK(Boxes500Resting)->Unit(benchmark::kMillisecond);

void Boxes500Stacked(benchmark::State& state) {
    World w;
    w.Ground(200.0f);
    for (int i = 0; i < 500; ++i) {
        const int stack = i / 5;
        const int level = i % 5;
        // Levels sit at y = 0.5, 1.5 up to 4.5, so faces meet without overlap and the solver has
        // nothing to push apart at the start. Box 499 is stack 99, level 4, at (12, 4.5, 12).
        AwakeBody(w.Box(
            {3.0f * static_cast<float>(stack % 10) - 15.0f, 0.5f + 1.0f * static_cast<float>(level),
             3.0f * static_cast<float>(stack / 10) - 15.0f},
            engine::Vec3::One));
    }
    w.Step(100);
    for (auto _ : state)
        w.Step();
}
BENCHMARK(Boxes500Stacked)->Unit(benchmark::kMillisecond);

// Drives round a loop by moving its Transform, as the game's cars do.
class Driver final : public engine::Behaviour {
public:
    Vector3 centre{0.0f};
    float radius = 20.0f;
    float phase = 0.0f;

protected:
    // The angle grows by 0.4 rad a second whatever the radius, so a 6 m loop is driven at 2.4 m/s
    // and a 14 m loop at 5.6 m/s.
    void Update() override {
        phase += 0.4f * engine::Time::DeltaTime();
        // At phase 0 the car is at centre + (radius, 0.8, 0), unrotated, with its 4 m length along
        // z, the circle's tangent there. Negating the angle keeps it on the tangent as the phase
        // grows. At 0.8 m the 1.5 m high body clears the ground by 5 cm.
        GetTransform().SetPositionAndRotation(
            centre + Vector3(radius * std::cos(phase), 0.8f, radius * std::sin(phase)),
            engine::QuatAngleAxis(-glm::degrees(phase), engine::Vec3::Up));
    }
};

// Walks between two points by setting its velocity each physics step.
class Walker final : public engine::Behaviour {
public:
    Vector3 a{0.0f};
    Vector3 b{0.0f};

protected:
    // Needs a RigidBody on the same object, since the pointer is used directly.
    void FixedUpdate() override {
        auto* body = GetComponent<engine::RigidBody>();
        const Vector3 here = GetTransform().Position();
        Vector3 to = (toB_ ? b : a) - here;
        // Height is left out of both the arrival test and the heading, so the walk stays level.
        to.y = 0.0f;
        // The turn takes effect on the next step, as this step's heading is already computed. At
        // 1.5 m/s a step covers 3 cm, far less than the 1 m margin, so a walker cannot jump past
        // its target.
        if (glm::length(to) < 1.0f) toB_ = !toB_;
        const Vector3 v = engine::Normalized(to) * 1.5f;
        // The vertical speed is passed through, which leaves falling and ground contact to the
        // physics.
        body->SetVelocity({v.x, body->Velocity().y, v.z});
    }

private:
    // Starts true because City places each walker at a.
    bool toB_ = true;
};

// The layout comes from the loop index alone, with no random numbers, so each run measures the
// same city.
void City(benchmark::State& state) {
    World w;
    w.Ground(400.0f);
    // Buildings on a 20 x 15 grid of blocks, streets between them.
    for (int i = 0; i < 300; ++i) {
        // x runs from -152 to 152 and z from -112 to 112. A 16 m pitch less the 10 m footprint
        // leaves 6 m streets.
        const float x = 16.0f * static_cast<float>(i % 20) - 152.0f;
        const float z = 16.0f * static_cast<float>(i / 20) - 112.0f;
        // Heights cycle through 6, 14, 22, 10 and 18 m.
        const float height = 6.0f + static_cast<float>((i * 7) % 5) * 4.0f;
        w.Box({x, 0.5f * height, z}, {10.0f, height, 10.0f});
    }
    for (int i = 0; i < 40; ++i) {
        // The origin is only a placeholder: Driver works out the real position from its centre,
        // radius and phase.
        engine::SceneObject& car = w.Box(Vector3(0.0f), {2.0f, 1.5f, 4.0f});
        auto& body = car.AddComponent<engine::RigidBody>();
        body.SetMass(1000.0f);
        // Kinematic, so gravity and contacts do not fight the Transform that Driver writes.
        body.SetIsKinematic(true);
        auto& driver = car.AddComponent<Driver>();
        driver.centre = {8.0f * static_cast<float>(i % 8) - 32.0f, 0.0f,
                         8.0f * static_cast<float>(i / 8) - 20.0f};
        driver.radius = 6.0f + static_cast<float>(i % 3) * 4.0f;
        // One radian apart, so that cars on neighbouring loops do not move in step.
        driver.phase = static_cast<float>(i);
    }
    for (int i = 0; i < 60; ++i) {
        engine::SceneObject& walker = w.Scene().CreateObject("Pedestrian");
        // The capsule is 1.8 m high, so a centre at 0.9 m puts its foot on the ground.
        const Vector3 start{8.0f * static_cast<float>(i % 12) - 48.0f, 0.9f,
                            8.0f * static_cast<float>(i / 12) - 24.0f + 4.0f};
        walker.GetTransform().SetPosition(start);
        auto& capsule = walker.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.35f);
        capsule.SetHeight(1.8f);
        auto& body = walker.AddComponent<engine::RigidBody>();
        body.SetMass(70.0f);
        // Without this an upright capsule pushed along by its velocity would topple.
        body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        auto& walk = walker.AddComponent<Walker>();
        walk.a = start;
        walk.b = start + Vector3(6.0f, 0.0f, 0.0f);
    }
    for (int i = 0; i < 30; ++i) {
        engine::SceneObject& coin = w.Scene().CreateObject("Coin");
        coin.GetTransform().SetPosition({8.0f * static_cast<float>(i % 10) - 40.0f + 4.0f, 1.0f,
                                         8.0f * static_cast<float>(i / 10) - 12.0f});
        auto& sphere = coin.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(0.5f);
        // A trigger detects overlaps without blocking whatever passes through it.
        sphere.SetIsTrigger(true);
    }
    w.Step(50);
    for (auto _ : state)
        w.Step();
}
BENCHMARK(City)->Unit(benchmark::kMillisecond);

}  // namespace
