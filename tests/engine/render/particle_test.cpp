/*
 * Steps particle systems through emission, dying out, stopping and reactivation, and checks the
 * billboard mesh they are drawn with. The tests share one effect with a burst of 5, a rate of 20
 * per second, a duration of one second and a lifetime of half a second; the expected counts and
 * frame numbers follow from those values.
 */
#include <gtest/gtest.h>

#include "NullRenderFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

class ParticleTest : public vantry::test::NullRenderTest {
protected:
    ParticleSystem& Make(bool loop) {
        // The tests expect the burst as soon as Make returns, so these fields have to be set
        // before play on awake uses them.
        BuildScope scope;
        auto& ps = ActiveScene().CreateObject("fx").AddComponent<ParticleSystem>();
        ps.loop = loop;
        ps.duration = 1.0f;
        ps.startLifetime = 0.5f;
        ps.emissionRate = 20.0f;
        ps.burstCount = 5;
        return ps;
    }
};

TEST_F(ParticleTest, NothingAgesOrDiesAtTimeScaleZero) {
    ParticleSystem& ps = Make(false);
    ASSERT_TRUE(ps.IsPlaying());  // plays on awake
    EXPECT_EQ(ps.ParticleCount(), 5);
    Time::SetTimeScale(0.0f);
    StepFrames(600);
    EXPECT_EQ(ps.ParticleCount(), 5);
    EXPECT_FLOAT_EQ(ps.Particles()[0].age, 0.0f);
    EXPECT_TRUE(ps.IsPlaying());
}

TEST_F(ParticleTest, ANonLoopingSystemEndsWhenItsDurationIsOverAndTheLastParticleDied) {
    ParticleSystem& ps = Make(false);
    // At 50 frames a second: one second of emission, then half a second of dying.
    StepFrames(25, 0.02f);
    EXPECT_TRUE(ps.IsEmitting());
    EXPECT_GT(ps.ParticleCount(), 5);
    // 25 + 26 frames of 0.02 s make 1.02 s, one frame past the duration, so rounding in the summed
    // time cannot decide the result. The next 26 frames, 0.52 s, outlast the 0.5 s lifetime in the
    // same way.
    StepFrames(26, 0.02f);
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying());  // the last ones still live
    EXPECT_GT(ps.ParticleCount(), 0);
    StepFrames(26, 0.02f);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleTest, ALoopingSystemKeepsGoingUntilStopped) {
    ParticleSystem& ps = Make(true);
    StepFrames(250, 0.02f);  // five cycles
    EXPECT_TRUE(ps.IsEmitting());
    // Steady state: a rate of 20 with a lifetime of 0.5 keeps about 10 alive, plus a burst.
    EXPECT_GE(ps.ParticleCount(), 9);
    // The limits are 10 and 10 + 5, each widened by one particle.
    EXPECT_LE(ps.ParticleCount(), 16);
    // Without an argument, Stop only ends emission and the live particles run out their time;
    // StopEmittingAndClear below removes them at once.
    ps.Stop();
    EXPECT_TRUE(ps.IsPlaying());
    StepFrames(26, 0.02f);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());

    ps.Play();
    EXPECT_EQ(ps.ParticleCount(), 5);
    ps.Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleTest, DeactivatingClearsAndReactivatingPlaysAgain) {
    ParticleSystem& ps = Make(false);
    StepFrames(10, 0.02f);
    ps.GetSceneObject().SetActive(false);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(ps.ParticleCount(), 0);
    ps.GetSceneObject().SetActive(true);
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_EQ(ps.ParticleCount(), 5);
}

TEST_F(ParticleTest, LiveParticlesAreDrawnAsOneCameraFacingQuadEach) {
    ParticleSystem& ps = Make(false);
    ps.simulationSpace = ParticleSpace::World;
    AddCamera("cam", {0, 0, -10});
    StepFrames(1);
    // The whole system counts as one visible item, however many particles it holds.
    EXPECT_EQ(Visible("cam"), 1);
    const Mesh& quads = ps.BuildBillboards(Vec3::Right, Vec3::Up, Vec3::Forward);
    EXPECT_EQ(quads.VertexCount(), static_cast<std::size_t>(4 * ps.ParticleCount()));
    for (const Vector3& n : quads.Normals())
        EXPECT_EQ(n, Vec3::Back);  // towards the camera
}

}  // namespace
