// What the game really plays, captured by OpenAL Soft's wave-file driver and measured.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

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
#include "support/TestFiles.h"

using namespace engine;
using vantry::test::PollUntil;
using vantry::test::Sine;
using vantry::test::SleepSeconds;
using vantry::test::Wave;

namespace {

constexpr int kRate = 44100;
constexpr float kToneHz = 440.0f;
// Leaves headroom: the loudest case plays at 1.5 times this, which is 0.75 and still below
// clipping.
constexpr float kTonePeak = 0.5f;
// Mono, so the first channel is all there is.
const std::string& CaptureFile() {
    // Both statics are set up once, on the first call, so the cases share one file and each reads
    // it back before the next one runs.
    static vantry::test::TempDir dir;
    static const std::string file = vantry::test::CaptureTo(dir, "mono");
    return file;
}

// The expected values follow from the others: the time is clipSeconds / pitch, and the peak is
// kTonePeak * oneShotVolume * listenerVolume. The first case gives 0.5 / 1.2 = 0.417 s and 0.5 *
// 0.8 = 0.4.
struct CaptureCase {
    const char* name;
    float clipSeconds;
    float pitch;           // the source's
    float oneShotVolume;   // PlayOneShot's scale
    float listenerVolume;  // AudioListener::SetVolume
    double expectSeconds;  // sounding time in the file
    float expectPeak;
};

void PrintTo(const CaptureCase& c, std::ostream* out) {
    *out << c.name;
}

class WaveCaptureTest : public testing::TestWithParam<CaptureCase> {};

TEST_P(WaveCaptureTest, TheFileHoldsTheOneShotAtItsPitchAndGain) {
    const CaptureCase& c = GetParam();
    const std::string& file = CaptureFile();
    {
        auto backend = OpenALAudioBackend::Open();
        ASSERT_NE(backend, nullptr) << "the wave driver opens a device";
        // Makes sure that the file driver was opened and not a real sound device, which would
        // leave nothing to measure.
        ASSERT_EQ(backend->DeviceName(), "Wave File Writer");
        Engine engine;
        engine.AddSystem<AudioSystem>(std::move(backend));
        AudioClip& clip = engine.Assets().Create<AudioClip>(
            "tone", Sine(c.clipSeconds, kToneHz, kTonePeak, kRate), kRate);
        AudioSource& source =
            engine.Scenes().ActiveScene().CreateObject("speaker").AddComponent<AudioSource>();
        source.pitch = c.pitch;
        // The listener's volume is static and outlives the engine, so each case sets its own, even
        // when that is 1.
        AudioListener::SetVolume(c.listenerVolume);
        SleepSeconds(0.05);  // some silence first, so the start is in the file
        source.PlayOneShot(clip, c.oneShotVolume);
        ASSERT_TRUE(source.IsPlaying());
        // A muted sound still runs its time and ends.
        ASSERT_TRUE(PollUntil([&] {
            // Playback runs in real time, so the engine is stepped repeatedly until the source
            // notices that the sound has ended.
            engine.Step(0.005f);
            return !source.IsPlaying();
        }));
        SleepSeconds(0.05);
    }  // closing the device completes the file

    const Wave wave = vantry::test::ReadWave(file);
    ASSERT_EQ(wave.rate, kRate);
    ASSERT_EQ(wave.channels.size(), 1u);
    // 0.417 s needs 18375 samples at 44100 Hz. The file must hold more than that, because it also
    // has the silence around the tone.
    ASSERT_GT(wave.channels[0].size(), static_cast<std::size_t>(kRate * c.expectSeconds));
    const vantry::test::Measure m = vantry::test::MeasureSamples(wave.channels[0], kRate);
    EXPECT_NEAR(m.peak, c.expectPeak, 0.02f);
    // A muted file has no tone, so there is no length or frequency to measure.
    if (c.expectPeak == 0.0f) return;
    EXPECT_NEAR(m.soundingSeconds, c.expectSeconds, 0.01);
    // Pitch scales the frequency too: 440 Hz at 1.2 is 528 Hz, and at 2 it is 880 Hz.
    EXPECT_NEAR(m.frequency, kToneHz * c.pitch, 5.0);
}

// GoogleTest accepts only letters, digits and underscores in these names, hence 1_2 for 1.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaveCaptureTest,
    testing::Values(CaptureCase{"OneShotAtPitch1_2Gain0_8", 0.5f, 1.2f, 0.8f, 1.0f, 0.5 / 1.2,
                                0.4f},
                    CaptureCase{"Pitch2EndsInHalfTheLength", 1.0f, 2.0f, 1.0f, 1.0f, 0.5, 0.5f},
                    CaptureCase{"ListenerAtHalfVolume", 0.3f, 1.0f, 1.0f, 0.5f, 0.3, 0.25f},
                    CaptureCase{"OneShotLouderThanRecorded", 0.3f, 1.0f, 1.5f, 1.0f, 0.3, 0.75f},
                    CaptureCase{"ListenerMuted", 0.3f, 1.0f, 1.0f, 0.0f, 0.0, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
