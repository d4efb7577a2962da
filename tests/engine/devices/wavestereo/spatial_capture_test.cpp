// Sound in space as the device mixes it: a stereo capture by OpenAL Soft's wave-file driver.
// Its own test program, since OpenAL reads the capture's channel layout once per process.
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/devices/DeviceTestSupport.h"
#include "engine/devices/WaveCapture.h"

using namespace engine;
using vantry::test::Measure;

namespace {

constexpr int kRate = 44100;

const std::string& CaptureFile() {
    static vantry::test::TempDir dir;
    static const std::string file = vantry::test::CaptureTo(dir, "stereo");
    return file;
}

struct Heard {
    Measure left;
    Measure right;
};

// Plays a 0.3 s tone once from `at` (flat when `at` is empty) to a listener at the origin
// turned `listenerYaw` degrees about the vertical (0 faces +Z, 90 faces +X), and measures
// both channels of what the device mixed.
Heard PlayTone(std::optional<Vector3> at, float listenerYaw, float minDistance = 8.0f) {
    const std::string& file = CaptureFile();
    {
        auto backend = OpenALAudioBackend::Open();
        if (!backend) {
            ADD_FAILURE() << "the wave driver opens a device";
            return {};
        }
        Engine engine;
        engine.AddSystem<AudioSystem>(std::move(backend));
        Scene& scene = engine.Scenes().ActiveScene();
        SceneObject& ear = scene.CreateObject("Camera");
        ear.GetTransform().SetRotation(QuatAngleAxis(listenerYaw, Vec3::Up));
        ear.AddComponent<AudioListener>();
        AudioClip& tone = engine.Assets().Create<AudioClip>(
            "tone", vantry::test::Sine(0.3f, 440.0f, 0.5f, kRate), kRate);
        AudioSource& source = scene.CreateObject("speaker").AddComponent<AudioSource>();
        source.minDistance = minDistance;
        source.maxDistance = 200.0f;
        if (at) {
            source.spatialBlend = 1.0f;
            source.GetTransform().SetPosition(*at);
        } else {
            source.GetTransform().SetPosition({-20.0f, 0.0f, 0.0f});  // ignored
        }
        engine.Step(0.005f);  // the listener takes its place
        vantry::test::SleepSeconds(0.05);
        source.PlayOneShot(tone);
        EXPECT_TRUE(vantry::test::PollUntil([&] {
            engine.Step(0.005f);
            return !source.IsPlaying();
        }));
        vantry::test::SleepSeconds(0.05);
    }  // closing the device completes the file
    const vantry::test::Wave wave = vantry::test::ReadWave(file);
    EXPECT_EQ(wave.rate, kRate);
    if (wave.channels.size() != 2) {
        ADD_FAILURE() << "a stereo file, not " << wave.channels.size() << " channels";
        return {};
    }
    return {vantry::test::MeasureSamples(wave.channels[0], kRate),
            vantry::test::MeasureSamples(wave.channels[1], kRate)};
}

struct SideCase {
    const char* name;
    Vector3 at;
    float listenerYaw;
    bool leftLouder;
};

void PrintTo(const SideCase& c, std::ostream* out) {
    *out << c.name;
}

class SpatialSideTest : public testing::TestWithParam<SideCase> {};

TEST_P(SpatialSideTest, TheChannelOnTheSoundsSideIsTheLouder) {
    const SideCase& c = GetParam();
    const Heard heard = PlayTone(c.at, c.listenerYaw);
    const float louder = c.leftLouder ? heard.left.peak : heard.right.peak;
    const float softer = c.leftLouder ? heard.right.peak : heard.left.peak;
    EXPECT_GT(louder, 0.1f) << "the tone is heard";
    EXPECT_GT(louder, 2.0f * softer)
        << "left " << heard.left.peak << ", right " << heard.right.peak;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpatialSideTest,
    testing::Values(
        SideCase{"WestOfAListenerFacingNorthIsOnItsLeft", {-8.0f, 0.0f, 0.0f}, 0.0f, true},
        SideCase{"EastOfAListenerFacingNorthIsOnItsRight", {8.0f, 0.0f, 0.0f}, 0.0f, false},
        // Turned round, the same sound is on the other hand.
        SideCase{"WestOfAListenerFacingSouthIsOnItsRight", {-8.0f, 0.0f, 0.0f}, 180.0f, false},
        // Facing east, north is to the left.
        SideCase{"NorthOfAListenerFacingEastIsOnItsLeft", {0.0f, 0.0f, 8.0f}, 90.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpatialCaptureTest, ASoundFallsOffWithItsDistanceBeyondItsMinimum) {
    // Straight ahead, so both channels carry the same: full within the minimum distance, then
    // minDistance / distance.
    const Heard near = PlayTone(Vector3{0.0f, 0.0f, 8.0f}, 0.0f);
    const Heard closer = PlayTone(Vector3{0.0f, 0.0f, 3.0f}, 0.0f);
    const Heard far = PlayTone(Vector3{0.0f, 0.0f, 32.0f}, 0.0f);
    ASSERT_GT(near.left.peak, 0.1f);
    EXPECT_NEAR(near.left.peak, near.right.peak, 0.02f);
    EXPECT_NEAR(closer.left.peak, near.left.peak, 0.03f) << "no louder inside the minimum";
    EXPECT_NEAR(far.left.peak / near.left.peak, 0.25f, 0.04f);
    EXPECT_NEAR(far.right.peak / near.right.peak, 0.25f, 0.04f);
}

TEST(SpatialCaptureTest, AFlatSoundIsCentredAndFullWhereverItsSourceAndTheListenerAre) {
    const Heard ahead = PlayTone(Vector3{0.0f, 0.0f, 8.0f}, 0.0f);
    const Heard flat = PlayTone(std::nullopt, 90.0f);
    ASSERT_GT(flat.left.peak, 0.1f);
    EXPECT_NEAR(flat.left.peak, flat.right.peak, 0.02f);
    EXPECT_NEAR(flat.left.peak, ahead.left.peak, 0.03f);
}

}  // namespace
