// What the game really plays, captured by OpenAL Soft's wave-file driver and measured.
// Set VANTRY_WAVE_OUT=/some/file.wav to keep the last capture (for sox or an ear).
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
#include "support/TestFiles.h"

using namespace engine;
using vantry::test::PollUntil;
using vantry::test::Sine;
using vantry::test::SleepSeconds;

namespace {

constexpr int kRate = 44100;
constexpr float kToneHz = 440.0f;
constexpr float kTonePeak = 0.5f;
constexpr float kSilence = 0.01f;  // below this a sample counts as silent

// Points OpenAL at a mono 16-bit wave file. OpenAL reads its configuration at its first call in
// the process, so this runs once, before any device opens; CTest's ALSOFT_DRIVERS=null would
// win over the file and is dropped.
const std::string& CaptureFile() {
    static vantry::test::TempDir dir;
    static const std::string file = [] {
        const char* keep = std::getenv("VANTRY_WAVE_OUT");
        std::string out = keep ? keep : dir / "out.wav";
        const std::string conf = dir / "alsoft.conf";
        vantry::test::WriteFile(conf,
                                "[general]\ndrivers = wave\nchannels = mono\n"
                                "sample-type = int16\nfrequency = 44100\n"
                                "[wave]\nfile = " +
                                    out + "\n");
        ::unsetenv("ALSOFT_DRIVERS");
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        return out;
    }();
    return file;
}

struct Wave {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;  // the first channel
};

std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// A RIFF/WAVE file of 16-bit PCM (plain or extensible format), or an empty Wave.
Wave ReadWave(const std::string& path) {
    Wave wave;
    const auto bytes = vantry::test::ReadFile(path);
    if (!bytes || bytes->size() < 12 || bytes->compare(0, 4, "RIFF") != 0) return wave;
    int bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes->size();) {
        const std::string id = bytes->substr(at, 4);
        const std::size_t size = Le(*bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            wave.channels = static_cast<int>(Le(*bytes, body + 2, 2));
            wave.rate = static_cast<int>(Le(*bytes, body + 4, 4));
            bits = static_cast<int>(Le(*bytes, body + 14, 2));
        } else if (id == "data" && bits == 16 && wave.channels > 0) {
            const std::size_t end = std::min(bytes->size(), body + size);
            const std::size_t frame = 2 * static_cast<std::size_t>(wave.channels);
            for (std::size_t p = body; p + frame <= end; p += frame)
                wave.samples.push_back(static_cast<std::int16_t>(Le(*bytes, p, 2)) / 32768.0f);
        }
        at = body + size + (size & 1);
    }
    return wave;
}

struct Measure {
    float peak = 0.0f;
    double soundingSeconds = 0.0;  // from the first to the last sample above kSilence
    double frequency = 0.0;        // Hz, from the rising zero crossings while sounding
};

Measure MeasureWave(const Wave& wave) {
    Measure m;
    std::size_t first = wave.samples.size(), last = 0;
    for (std::size_t i = 0; i < wave.samples.size(); ++i) {
        const float a = std::abs(wave.samples[i]);
        m.peak = std::max(m.peak, a);
        if (a > kSilence) {
            first = std::min(first, i);
            last = i;
        }
    }
    if (first >= last) return m;
    m.soundingSeconds = static_cast<double>(last - first) / wave.rate;
    int rising = 0;
    for (std::size_t i = first + 1; i <= last; ++i)
        rising += (wave.samples[i - 1] < 0.0f && wave.samples[i] >= 0.0f) ? 1 : 0;
    m.frequency = rising / m.soundingSeconds;
    return m;
}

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
        ASSERT_EQ(backend->DeviceName(), "Wave File Writer");
        Engine engine;
        engine.AddSystem<AudioSystem>(std::move(backend));
        AudioClip& clip = engine.Assets().Create<AudioClip>(
            "tone", Sine(c.clipSeconds, kToneHz, kTonePeak, kRate), kRate);
        AudioSource& source =
            engine.Scenes().ActiveScene().CreateObject("speaker").AddComponent<AudioSource>();
        source.pitch = c.pitch;
        AudioListener::SetVolume(c.listenerVolume);
        SleepSeconds(0.05);  // some silence first, so the start is in the file
        source.PlayOneShot(clip, c.oneShotVolume);
        ASSERT_TRUE(source.IsPlaying());
        // A muted sound still runs its time and ends.
        ASSERT_TRUE(PollUntil([&] {
            engine.Step(0.005f);
            return !source.IsPlaying();
        }));
        SleepSeconds(0.05);
    }  // closing the device completes the file

    const Wave wave = ReadWave(file);
    ASSERT_EQ(wave.rate, kRate);
    ASSERT_GT(wave.samples.size(), static_cast<std::size_t>(kRate * c.expectSeconds));
    const Measure m = MeasureWave(wave);
    EXPECT_NEAR(m.peak, c.expectPeak, 0.02f);
    if (c.expectPeak == 0.0f) return;
    EXPECT_NEAR(m.soundingSeconds, c.expectSeconds, 0.01);
    EXPECT_NEAR(m.frequency, kToneHz * c.pitch, 5.0);
}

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
