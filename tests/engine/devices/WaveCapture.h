#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/TestFiles.h"

namespace vantry::test {

// What the game really plays, captured by OpenAL Soft's wave-file driver: the driver writes
// every sample the device mixes into a file, which closing the device completes.

// Points OpenAL at a 16-bit, 44.1 kHz wave file of `channels` ("mono" or "stereo") and returns
// its path. OpenAL reads its configuration at its first call in the process, so call this once,
// before any device opens; CTest's ALSOFT_DRIVERS=null would win over the file and is dropped.
// VANTRY_WAVE_OUT=/some/file.wav keeps the capture (for sox or an ear).
inline std::string CaptureTo(const TempDir& dir, const std::string& channels) {
    const char* keep = std::getenv("VANTRY_WAVE_OUT");
    std::string out = keep ? keep : dir / "out.wav";
    const std::string conf = dir / "alsoft.conf";
    WriteFile(conf, "[general]\ndrivers = wave\nchannels = " + channels +
                        "\nsample-type = int16\nfrequency = 44100\n"
                        "[wave]\nfile = " +
                        out + "\n");
    ::unsetenv("ALSOFT_DRIVERS");
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);
    return out;
}

struct Wave {
    int rate = 0;
    std::vector<std::vector<float>> channels;  // samples of each channel in -1..1
};

namespace detail {
inline std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}
}  // namespace detail

// A RIFF/WAVE file of 16-bit PCM (plain or extensible format), or an empty Wave.
inline Wave ReadWave(const std::string& path) {
    using detail::Le;
    Wave wave;
    const auto bytes = ReadFile(path);
    if (!bytes || bytes->size() < 12 || bytes->compare(0, 4, "RIFF") != 0) return wave;
    int bits = 0;
    std::size_t channels = 0;
    for (std::size_t at = 12; at + 8 <= bytes->size();) {
        const std::string id = bytes->substr(at, 4);
        const std::size_t size = Le(*bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            channels = Le(*bytes, body + 2, 2);
            wave.rate = static_cast<int>(Le(*bytes, body + 4, 4));
            bits = static_cast<int>(Le(*bytes, body + 14, 2));
        } else if (id == "data" && bits == 16 && channels > 0) {
            wave.channels.assign(channels, {});
            const std::size_t end = std::min(bytes->size(), body + size);
            for (std::size_t p = body; p + 2 * channels <= end; p += 2 * channels) {
                for (std::size_t c = 0; c < channels; ++c)
                    wave.channels[c].push_back(static_cast<std::int16_t>(Le(*bytes, p + 2 * c, 2)) /
                                               32768.0f);
            }
        }
        at = body + size + (size & 1);
    }
    return wave;
}

inline constexpr float kSilence = 0.01f;  // below this a sample counts as silent

struct Measure {
    float peak = 0.0f;
    double soundingSeconds = 0.0;  // from the first to the last sample above kSilence
    double frequency = 0.0;        // Hz, from the rising zero crossings while sounding
};

inline Measure MeasureSamples(const std::vector<float>& samples, int rate) {
    Measure m;
    std::size_t first = samples.size(), last = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float a = std::abs(samples[i]);
        m.peak = std::max(m.peak, a);
        if (a > kSilence) {
            first = std::min(first, i);
            last = i;
        }
    }
    if (first >= last) return m;
    m.soundingSeconds = static_cast<double>(last - first) / rate;
    int rising = 0;
    for (std::size_t i = first + 1; i <= last; ++i)
        rising += (samples[i - 1] < 0.0f && samples[i] >= 0.0f) ? 1 : 0;
    m.frequency = rising / m.soundingSeconds;
    return m;
}

}  // namespace vantry::test
