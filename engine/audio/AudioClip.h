#pragma once

#include <functional>
#include <future>
#include <span>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

// A sound as data: its length and, for a real device, its samples. Clips are data assets (made
// through the engine's AssetStore, living for the whole run) and never change once made, so a
// backend uploads each one once.
class AudioClip final : public Asset {
public:
    static constexpr int kDefaultSampleRate = 44100;

    // A clip of `lengthSeconds` without samples: it keeps time and sounds like silence. Enough
    // for headless runs and tests. A negative length is taken as 0.
    explicit AudioClip(float lengthSeconds, int sampleRate = kDefaultSampleRate, int channels = 1);
    // A clip of interleaved samples in -1..1, `channels` (1 or 2) per frame; the length follows
    // from them. A trailing partial frame is dropped.
    AudioClip(std::vector<float> samples, int sampleRate, int channels = 1);
    // A clip whose samples are still being made (on another thread, or when first asked for
    // through a deferred future): reading its length or its samples waits for them, so the
    // clip reads the same as one made from them. Read from one thread only.
    AudioClip(std::shared_future<std::vector<float>> samples, int sampleRate, int channels = 1);

    // Mono samples of `wave(t)` for t in seconds from 0 up to `lengthSeconds`: sounds made in
    // code (tones, noise bursts) without sound files.
    static std::vector<float> Synthesise(float lengthSeconds, int sampleRate,
                                         const std::function<float(double)>& wave);

    // Seconds at pitch 1.
    float Length() const {
        Wait();
        return length_;
    }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // Interleaved; empty for a clip made from a length alone.
    std::span<const float> Samples() const {
        Wait();
        return samples_;
    }
    bool HasSamples() const { return !Samples().empty(); }

private:
    void Wait() const {
        if (pending_.valid()) TakeSamples();
    }
    void TakeSamples() const;
    void SetSamples(std::vector<float> samples) const;

    mutable std::shared_future<std::vector<float>> pending_;
    mutable std::vector<float> samples_;
    mutable float length_ = 0.0f;
    int sampleRate_ = kDefaultSampleRate;
    int channels_ = 1;
};

}  // namespace engine
