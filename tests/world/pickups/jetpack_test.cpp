#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/locomotion/WaterVolume.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "scenes/templates/PickupTemplates.h"
#include "world/Jetpack.h"
#include "world/pickups/PickupTest.h"

namespace vantry::test {
namespace {

constexpr int kFramesPerSecond = 60;

class JetpackTest : public PickupTest {
protected:
    JetpackTest() : fly(InputService().AddSource<engine::ScriptedInput>()) {}

    Jetpack& Pack() { return *Hero().jetpack; }
    engine::LocomotionController& Animal() {
        return *Hero().GetComponent<engine::LocomotionController>();
    }
    const std::string& TimerText() { return Hero().jetpackTimerText->GetText(); }
    bool FlamesPlaying() {
        for (const auto& p : Pack().particles) {
            if (!p->IsPlaying()) return false;
        }
        return !Pack().particles.empty();
    }
    // Steps until the next physics step has run (a frame of 1/60 s may run none).
    void StepOnePhysicsStep() {
        const std::uint64_t steps = engine::Time::FixedStepCount();
        StepUntil([&] { return engine::Time::FixedStepCount() > steps; }, 3);
    }
    // Steps until the hero stands on the ground again.
    void Land() {
        const bool landed = StepUntil([&] { return Animal().IsGrounded(); }, 10 * kFramesPerSecond);
        if (!landed) throw std::runtime_error("the hero never landed");
    }

    engine::ScriptedInput& fly;
};

TEST_F(JetpackTest, APickUpRestartsTheCountDownAtTheFullTimeAndPaysFifteen) {
    BuildRunning();
    std::vector<int> points;
    rig.state->ScoresChanged.Connect([&](int p) { points.push_back(p); });
    // No jetpack upgrade bought: 15 s of flight.
    ASSERT_FLOAT_EQ(Hero().TimeJetpackEnabled(), 15.0f);
    ASSERT_FALSE(Pack().Active());

    Touch(SpawnOne(scenes::kJetpackItemTemplate));
    EXPECT_EQ(points, std::vector<int>{15});
    EXPECT_TRUE(Pack().Active());
    EXPECT_TRUE(Hero().jetpackButton->ActiveSelf());
    EXPECT_TRUE(Hero().jetpackGameobject->ActiveSelf());
    EXPECT_TRUE(Hero().jetpackTimerText->GetSceneObject().ActiveSelf());
    EXPECT_EQ(TimerText(), "0:15");
    const float first = engine::Time::GameClock();

    ASSERT_TRUE(
        StepUntil([&] { return engine::Time::GameClock() >= first + 5.0f; }, 6 * kFramesPerSecond));
    EXPECT_EQ(TimerText(), "0:10");
    Touch(SpawnOne(scenes::kJetpackItemTemplate));
    EXPECT_EQ(points, (std::vector<int>{15, 15}));
    EXPECT_EQ(TimerText(), "0:15");
    const float second = engine::Time::GameClock();

    // The first count-down would have ended 15 s after the first pick-up; the second runs on.
    ASSERT_TRUE(StepUntil([&] { return engine::Time::GameClock() >= first + 16.0f; },
                          30 * kFramesPerSecond));
    EXPECT_TRUE(Pack().Active());
    ASSERT_TRUE(StepUntil([&] { return !Pack().Active(); }, 30 * kFramesPerSecond));
    EXPECT_NEAR(engine::Time::GameClock() - second, 15.0f, 0.05f);
    EXPECT_FALSE(Hero().jetpackButton->ActiveSelf());
    EXPECT_FALSE(Hero().jetpackGameobject->ActiveSelf());
    EXPECT_FALSE(Hero().jetpackTimerText->GetSceneObject().ActiveSelf());
}

TEST_F(JetpackTest, ATakeOffFromTheGroundIsAnImpulseAndATwoUnitLiftButNotInTheAir) {
    BuildRunning();
    Land();
    Hero().EnableJetpack();
    Pack().force = 0.0f;  // the take-off alone
    const float mass = HeroBody().Mass();
    const float g = 9.81f * engine::Time::kFixedDeltaTime;  // speed gravity takes in one step

    const float y0 = Hero().GetTransform().Position().y;
    fly.Press("Flying");
    StepOnePhysicsStep();
    EXPECT_NEAR(Hero().GetTransform().Position().y - y0, 2.0f, 0.02f);
    // 100 × the step length, as an impulse: 2 N·s on top of one step of free fall.
    EXPECT_NEAR(HeroBody().Velocity().y, 100.0f * engine::Time::kFixedDeltaTime / mass - g, 0.01f);
    EXPECT_TRUE(Pack().currentFlyState);
    EXPECT_TRUE(FlamesPlaying());
    EXPECT_TRUE(Pack().jetpackSound->IsPlaying());

    fly.Release("Flying");
    StepOnePhysicsStep();
    EXPECT_FALSE(Pack().currentFlyState);
    EXPECT_FALSE(FlamesPlaying());
    EXPECT_FALSE(Pack().jetpackSound->IsPlaying());

    // Pressed again while falling: no lift, no impulse, only the fall goes on.
    StepFrames(6);
    ASSERT_TRUE(Animal().IsInAir());
    const float yAir = Hero().GetTransform().Position().y;
    const float vAir = HeroBody().Velocity().y;
    fly.Press("Flying");
    StepOnePhysicsStep();
    EXPECT_LT(Hero().GetTransform().Position().y, yAir);
    EXPECT_NEAR(HeroBody().Velocity().y - vAir, -g, 0.01f);
    EXPECT_TRUE(Pack().currentFlyState);
    EXPECT_TRUE(FlamesPlaying());
}

TEST_F(JetpackTest, ThrustPushesUpAndForwardOnlyWhileFlyingIsHeld) {
    BuildRunning();
    Land();
    Hero().EnableJetpack();
    fly.Press("Flying");
    StepOnePhysicsStep();
    // Held: the 260 N thrust beats the weight and drifts the hero the way it faces (+Z).
    const engine::Vector3 v0 = HeroBody().Velocity();
    const float z0 = Hero().GetTransform().Position().z;
    StepFrames(kFramesPerSecond / 2);
    const engine::Vector3 v1 = HeroBody().Velocity();
    EXPECT_GT(v1.y, v0.y + 1.0f);
    EXPECT_GT(v1.z, 1.0f);
    EXPECT_GT(Hero().GetTransform().Position().z, z0);
    // The push is mostly up: about a fifth forward.
    EXPECT_NEAR((v1.z - v0.z) / (v1.y - v0.y + 9.81f * 0.5f), 0.2f, 0.05f);

    // Let go: only gravity acts.
    fly.Release("Flying");
    StepOnePhysicsStep();
    const float vy = HeroBody().Velocity().y;
    StepFrames(kFramesPerSecond / 4);
    EXPECT_NEAR(HeroBody().Velocity().y - vy, -9.81f * 0.25f, 0.25f);
}

TEST_F(JetpackTest, ASwitchedOffJetpackIgnoresTheButtonIncludingItsRelease) {
    BuildRunning();
    Land();
    const float y0 = Hero().GetTransform().Position().y;
    fly.Press("Flying");
    StepFrames(kFramesPerSecond / 2);
    EXPECT_NEAR(Hero().GetTransform().Position().y, y0, 0.05f);
    EXPECT_FALSE(Pack().currentFlyState);

    // Switched on while held: nothing until the next press.
    Hero().EnableJetpack();
    StepFrames(10);
    EXPECT_FALSE(Pack().currentFlyState);
    EXPECT_NEAR(Hero().GetTransform().Position().y, y0, 0.05f);
    fly.Release("Flying");
    StepOnePhysicsStep();
    fly.Press("Flying");
    StepOnePhysicsStep();
    EXPECT_TRUE(Pack().currentFlyState);

    // The count-down ends while held: thrust and flames stop, and so does the jet.
    Hero().SetTimeJetpackEnabled(1.0f);
    Hero().EnableJetpack();
    ASSERT_TRUE(StepUntil([&] { return !Pack().Active(); }, 2 * kFramesPerSecond));
    EXPECT_FALSE(Pack().currentFlyState);
    EXPECT_FALSE(FlamesPlaying());
    EXPECT_FALSE(Pack().jetpackSound->IsPlaying());
    const float vy = HeroBody().Velocity().y;
    StepFrames(kFramesPerSecond / 4);
    EXPECT_LT(HeroBody().Velocity().y, vy - 1.5f) << "falling: no more thrust";
    // Its release is not read either, and a new press stays ignored.
    fly.Release("Flying");
    StepOnePhysicsStep();
    fly.Press("Flying");
    StepFrames(5);
    EXPECT_FALSE(Pack().currentFlyState);
}

TEST_F(JetpackTest, ATakeOffEndsTheSwim) {
    BuildRunning();
    engine::SceneObject& pool = ActiveScene().CreateObject("Pond");
    pool.GetTransform().SetPosition({20.0f, 1.0f, 0.0f});
    auto& water = pool.AddComponent<engine::WaterVolume>();
    water.size = {10.0f, 2.0f, 10.0f};
    auto& volume = pool.AddComponent<engine::BoxCollider>();
    volume.SetSize(water.size);
    volume.SetIsTrigger(true);
    Hero().GetTransform().SetPosition({20.0f, 0.5f, 0.0f});
    ASSERT_TRUE(StepUntil([&] { return Animal().IsSwimming(); }, kFramesPerSecond));
    ASSERT_FALSE(Animal().IsInAir());

    Hero().EnableJetpack();
    const float y0 = Hero().GetTransform().Position().y;
    fly.Press("Flying");
    StepOnePhysicsStep();
    EXPECT_FALSE(Animal().IsSwimming());
    EXPECT_GT(Hero().GetTransform().Position().y, y0 + 1.9f);
    StepFrames(10);
    EXPECT_FALSE(Animal().IsSwimming()) << "out of the water for good";
}

}  // namespace
}  // namespace vantry::test
