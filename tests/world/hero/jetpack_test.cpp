/*
 * Drives the jetpack through the scripted "Flying" button and the player's enable call, then
 * checks the count-down, the flames and sound, and the motion of the body. Frames advance the
 * count-down while thrust and take-off show in physics steps, so button changes go through helpers
 * that wait for such a step. Tests about time step one frame after building and then set the
 * duration before enabling; most tests about motion settle the hero on the ground first.
 */
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace vantry::test {
namespace {

class JetpackTest : public HeroTest {
protected:
    // An empty particle list or a null entry counts as not flaming, so a jetpack without its
    // effects cannot pass.
    bool Flaming() const {
        for (const auto& p : jetpack->particles) {
            if (!p || !p->IsEmitting()) return false;
        }
        return !jetpack->particles.empty();
    }
    // Not the opposite of Flaming: with one of two emitters running, Flaming is false and this is
    // true. Checks for "off" therefore use this one.
    bool AnyFlame() const {
        for (const auto& p : jetpack->particles) {
            if (p && p->IsEmitting()) return true;
        }
        return false;
    }
    bool JetSounds() const { return jetpack->jetpackSound->IsPlaying(); }
    // ShownOn and ShownOff each require all four parts to agree, so a half-switched state fails
    // both.
    bool ShownOn() const {
        return flyButton->ActiveSelf() && player->jetpackGameobject->ActiveSelf() &&
               timerText->GetSceneObject().ActiveSelf() && jetpack->Active();
    }
    bool ShownOff() const {
        return !flyButton->ActiveSelf() && !player->jetpackGameobject->ActiveSelf() &&
               !timerText->GetSceneObject().ActiveSelf() && !jetpack->Active();
    }
    // Holds "Flying" until a physics step has seen the press.
    void PressFly() {
        // A rendered frame can pass without a physics step, so the step count is watched instead
        // of stepping one frame. The button is still down on return, and a failed assertion here
        // leaves only this helper, not the calling test.
        const auto steps = engine::Time::FixedStepCount();
        Press(Jetpack::FLYING);
        ASSERT_TRUE(StepUntil([&] { return engine::Time::FixedStepCount() > steps; }, 5));
    }
    void ReleaseFly() {
        const auto steps = engine::Time::FixedStepCount();
        Release(Jetpack::FLYING);
        ASSERT_TRUE(StepUntil([&] { return engine::Time::FixedStepCount() > steps; }, 5));
    }
};

struct CountdownCase {
    float seconds;
    std::vector<std::string> texts;  // every text shown, in order
    // Differs from `seconds` when there is a fraction: 2.5 shows three texts of one second each,
    // so it lasts 3 s.
    float lastsSeconds;
};

TEST_F(JetpackTest, CountsDownWholeSecondsThenSwitchesEverythingOff) {
    std::vector<std::string> twenty;
    // Ends at "0:01": a whole number of seconds switches off when that last second is over,
    // without showing "0:00".
    for (int s = 20; s >= 1; --s)
        twenty.push_back("0:" + std::string(s < 10 ? "0" : "") + std::to_string(s));
    const CountdownCase cases[] = {
        {20.0f, twenty, 20.0f},
        {2.5f, {"0:02", "0:01", "0:00"}, 3.0f},  // the fraction is dropped, the last second runs
    };
    for (const CountdownCase& c : cases) {
        Build();
        StepFrames(1);
        player->SetTimeJetpackEnabled(c.seconds);
        const double start = engine::Time::TimeAsDouble();
        player->EnableJetpack();
        EXPECT_TRUE(ShownOn());
        // Enabling sets the text at once, so the first entry is taken here; the loop below also
        // needs a last entry to compare with.
        std::vector<std::string> shown{timerText->GetText()};
        ASSERT_TRUE(StepUntil(
            [&] {
                if (timerText->GetText() != shown.back()) shown.push_back(timerText->GetText());
                return !jetpack->Active();
            },
            static_cast<int>((c.seconds + 2.0f) * 60)))
            << "never switched off after " << c.seconds << " s";
        const double lasted = engine::Time::TimeAsDouble() - start;
        EXPECT_EQ(shown, c.texts) << c.seconds;
        EXPECT_GE(lasted, c.lastsSeconds - 1e-4) << c.seconds;
        // Switching off happens on a frame, so up to one frame of about 0.017 s may be added.
        EXPECT_LT(lasted, c.lastsSeconds + 0.02) << c.seconds;
        EXPECT_TRUE(ShownOff()) << c.seconds;
        Clear();
    }
}

TEST_F(JetpackTest, TenMinutesForFlyingMissions) {
    Build();
    StepFrames(1);
    player->SetTimeJetpackEnabled(600.0f);
    player->EnableJetpack();
    EXPECT_EQ(timerText->GetText(), "10:00");
    // After 599 of the 600 seconds the last one is running, and 70 frames are enough to see it
    // end.
    StepFrames(60 * 599);
    EXPECT_TRUE(jetpack->Active());
    EXPECT_EQ(timerText->GetText(), "0:01");
    ASSERT_TRUE(StepUntil([&] { return !jetpack->Active(); }, 70));
}

TEST_F(JetpackTest, TheCountDownStandsWhileTheGameIsPaused) {
    Build();
    StepFrames(1);
    player->SetTimeJetpackEnabled(20.0f);
    player->EnableJetpack();
    // The extra frame carries the clock past the change at 5 s, where 20 - 5 leaves "0:15".
    StepFrames(60 * 5 + 1);
    EXPECT_EQ(timerText->GetText(), "0:15");
    engine::Time::SetTimeScale(0.0f);
    // Thirty seconds of frames is twice what is left, so a count-down on unscaled time would have
    // run out.
    StepFrames(60 * 30);
    EXPECT_EQ(timerText->GetText(), "0:15");
    EXPECT_TRUE(ShownOn());
    engine::Time::SetTimeScale(1.0f);
    // Brings the unpaused time to about 19.5 s, in the middle of the last second.
    StepFrames(60 * 14 + 30);
    EXPECT_TRUE(jetpack->Active());
    EXPECT_EQ(timerText->GetText(), "0:01");
    ASSERT_TRUE(StepUntil([&] { return !jetpack->Active(); }, 60));
}

TEST_F(JetpackTest, ASecondPickUpRestartsAtTheFullTime) {
    Build();
    StepFrames(1);
    player->SetTimeJetpackEnabled(20.0f);
    player->EnableJetpack();
    StepFrames(60 * 5 + 1);
    EXPECT_EQ(timerText->GetText(), "0:15");
    const double again = engine::Time::TimeAsDouble();
    player->EnableJetpack();
    EXPECT_EQ(timerText->GetText(), "0:20");
    StepFrames(60 * 19 + 30);  // 24.5 s after the first: the first count-down would be over
    EXPECT_TRUE(ShownOn());
    EXPECT_EQ(timerText->GetText(), "0:01");
    ASSERT_TRUE(StepUntil([&] { return !jetpack->Active(); }, 60));
    // Measured from the second pick-up: the 15 s left over are neither kept as the limit nor added
    // to the new 20.
    EXPECT_NEAR(engine::Time::TimeAsDouble() - again, 20.0, 0.02);
}

TEST_F(JetpackTest, ATakeOffFromTheGroundGivesOneImpulseAndATwoUnitLiftThenOnlyThrust) {
    Build();
    Settle();
    jetpack->force = 0.0f;  // the take-off alone
    player->EnableJetpack();
    const float ground = Feet().y;
    PressFly();
    EXPECT_NEAR(Feet().y - ground, 2.0f, 0.02f);
    // 100 × step length N·s on 10 kg, lifted off the ground: a step of free fall on top.
    const float dt = engine::Time::kFixedDeltaTime;
    // With a step of 0.02 s, say, this is 0.2 - 0.196 = 0.004 m/s, so the two units of height come
    // from the lift and not from speed. A second physics step before this line would take off
    // another 0.196 and break the match.
    EXPECT_NEAR(body->Velocity().y, 100.0f * dt / body->Mass() - 9.81f * dt, 0.01f);
    ReleaseFly();
    EXPECT_TRUE(animal->IsInAir());

    // Pressed again in the air: no impulse, no lift.
    const float high = Feet().y;
    const float vy = body->Velocity().y;
    PressFly();
    EXPECT_LT(Feet().y - high, 0.05f);
    // Thrust is zero, so gravity alone may act. A repeated impulse would add 10 × dt against
    // gravity's 9.81 × dt, and the speed would not drop.
    EXPECT_LT(body->Velocity().y, vy);
    ReleaseFly();
}

TEST_F(JetpackTest, ThrustPushesUpAndForwardOnlyWhileTheButtonIsHeld) {
    Build();
    Settle();
    player->EnableJetpack();
    PressFly();
    EXPECT_TRUE(jetpack->currentFlyState);
    EXPECT_TRUE(Flaming());
    EXPECT_TRUE(JetSounds());
    // Taken after the take-off step, so the gains below come from thrust alone. The hero faces +Z,
    // which makes z the forward speed.
    const engine::Vector3 start = body->Velocity();
    StepFrames(30);
    EXPECT_GT(body->Velocity().y, start.y + 1.0f) << "holding the button does not climb";
    EXPECT_GT(body->Velocity().z, start.z + 0.2f) << "no drift towards the facing";

    ReleaseFly();
    EXPECT_FALSE(jetpack->currentFlyState);
    EXPECT_FALSE(AnyFlame());
    EXPECT_FALSE(JetSounds());
    const float released = body->Velocity().y;
    StepFrames(30);
    EXPECT_LT(body->Velocity().y, released - 1.0f) << "still climbing with the button up";
    ASSERT_TRUE(StepUntil([&] { return animal->IsGrounded(); }, 600)) << "never came down";
}

TEST_F(JetpackTest, HoldingTheButtonThroughALandingLiftsOffAgain) {
    Build({0.0f, 20.0f, 0.0f});
    StepFrames(1);
    player->EnableJetpack();
    // Pressed in a fast fall close to the ground: thrust but no take-off, and not enough to
    // stop before the ground.
    ASSERT_TRUE(StepUntil([&] { return Feet().y < 3.0f; }, 600));
    // Guards the set-up: a slow fall could be stopped by the thrust before landing, and the
    // landing is what this test is about.
    ASSERT_LT(body->Velocity().y, -8.0f);
    Press(Jetpack::FLYING);
    ASSERT_TRUE(StepUntil([&] { return animal->IsGrounded(); }, 120)) << "never landed";
    EXPECT_TRUE(jetpack->currentFlyState);
    // Still held: the ground yields to the thrust.
    ASSERT_TRUE(StepUntil([&] { return Feet().y > 1.0f; }, 120))
        << "the held thrust never lifted the hero off the ground";
    EXPECT_TRUE(animal->IsInAir());
}

TEST_F(JetpackTest, ATakeOffWhileSwimmingEndsTheSwim) {
    // Must be set before Build, which reads it. The ground's top is then at y = -3, the bottom of
    // the 3 m deep water.
    groundCentre = {0.0f, -3.5f, 0.0f};
    Build({0.0f, 1.0f, 0.0f}, [&](engine::Scene& s) {
        AddWater(s, {0, 0, 0}, 0.0f, {10.0f, 3.0f, 10.0f});
    });
    ASSERT_TRUE(StepUntil([&] { return animal->IsSwimming(); }, 180));
    // Lets the bobbing die down, so that `floating` is a steady height to measure the lift from.
    StepFrames(30);
    player->EnableJetpack();
    const float floating = Feet().y;
    PressFly();
    EXPECT_FALSE(animal->IsSwimming());
    EXPECT_NEAR(Feet().y - floating, 2.0f, 0.05f);
    StepFrames(30);
    EXPECT_FALSE(animal->IsSwimming());
    // The feet float below the surface at y = 0, so the lift of two units alone would leave them
    // under 2; the thrust has to add the rest.
    EXPECT_GT(Feet().y, 2.0f);
}

TEST_F(JetpackTest, ASwitchedOffJetpackIgnoresTheButtonIncludingItsRelease) {
    Build();
    Settle();
    const float ground = Feet().y;
    // The jetpack has not been enabled yet, so neither this press nor its release may have an
    // effect.
    PressFly();
    StepFrames(10);
    EXPECT_FALSE(jetpack->currentFlyState);
    EXPECT_FALSE(AnyFlame());
    EXPECT_NEAR(Feet().y, ground, 0.02f);
    ReleaseFly();

    // Switched off by its count-down while the button is held.
    player->SetTimeJetpackEnabled(1.0f);
    player->EnableJetpack();
    PressFly();
    ASSERT_TRUE(jetpack->currentFlyState);
    ASSERT_TRUE(StepUntil([&] { return !jetpack->Active(); }, 90));
    // The button is still down here, so switching off has to clear the fly state, flames and sound
    // by itself; the later release reaches a jetpack that is already off.
    EXPECT_FALSE(jetpack->currentFlyState);
    EXPECT_FALSE(AnyFlame());
    EXPECT_FALSE(JetSounds());
    EXPECT_TRUE(ShownOff());
    ReleaseFly();
    EXPECT_FALSE(jetpack->currentFlyState);
    // The hero is still in the air, so without thrust its vertical speed must keep falling during
    // the next press.
    const float vy = body->Velocity().y;
    PressFly();
    StepFrames(5);
    EXPECT_FALSE(jetpack->currentFlyState);
    EXPECT_LT(body->Velocity().y, vy) << "a switched-off jetpack still pushes";
}

}  // namespace
}  // namespace vantry::test
