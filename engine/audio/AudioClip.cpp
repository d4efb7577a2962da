/*
 * Holds a sound either as a bare length or as interleaved samples, which arrive at construction or
 * later through a shared future. Both sample paths end in SetSamples, where the length is derived
 * from the frame count. A pending future is collected by the first read of the length or the
 * samples.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {
// Devices take mono or stereo; anything else is a programmer's slip we clamp rather than crash on.
int ValidChannels(int channels) {
    return std::clamp(channels, 1, 2);
}
// A rate of zero or below falls back to the default, since SetSamples and Synthesise both divide
// by the rate.
int ValidRate(int sampleRate) {
    return sampleRate > 0 ? sampleRate : AudioClip::kDefaultSampleRate;
}
}  // namespace

AudioClip::AudioClip(float lengthSeconds, int sampleRate, int channels)
    : length_(std::max(0.0f, lengthSeconds)),
      sampleRate_(ValidRate(sampleRate)),
      channels_(ValidChannels(channels)) {}

AudioClip::AudioClip(std::vector<float> samples, int sampleRate, int channels)
    : sampleRate_(ValidRate(sampleRate)), channels_(ValidChannels(channels)) {
    SetSamples(std::move(samples));
}

AudioClip::AudioClip(std::shared_future<std::vector<float>> samples, int sampleRate, int channels)
    : pending_(std::move(samples)),
      sampleRate_(ValidRate(sampleRate)),
      channels_(ValidChannels(channels)) {}

void AudioClip::TakeSamples() const {
    // Emptying pending_ first makes later reads skip the wait, even if get() throws; the clip then
    // stays empty.
    const std::shared_future<std::vector<float>> pending = std::exchange(pending_, {});
    SetSamples(pending.get());
}

void AudioClip::SetSamples(std::vector<float> samples) const {
    samples_ = std::move(samples);
    // Five floats in stereo give 2 frames, so 4 floats are kept.
    const std::size_t frames = samples_.size() / static_cast<std::size_t>(channels_);
    samples_.resize(frames * static_cast<std::size_t>(channels_));
    length_ = static_cast<float>(static_cast<double>(frames) / sampleRate_);
}

std::vector<float> AudioClip::Synthesise(float lengthSeconds, int sampleRate,
                                         const std::function<float(double)>& wave) {
    const int rate = ValidRate(sampleRate);
    // Rounds because 0.7f at 44100 comes to just under 30870, and truncating would lose a frame.
    const auto frames =
        static_cast<std::size_t>(std::llround(std::max(0.0f, lengthSeconds) * double(rate)));
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = std::clamp(wave(static_cast<double>(i) / rate), -1.0f, 1.0f);
    return samples;
}

}  // namespace engine
