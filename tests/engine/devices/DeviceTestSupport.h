#pragma once

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace vantry::test {

// Real devices run on their own clocks: waits poll the condition with short sleeps. The limit
// only guards against a hang; no test depends on how long anything took.
template <class Fn>
bool PollUntil(Fn&& condition, double limitSeconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

inline void SleepSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// A steady sine at `frequency` Hz and `peak`, with 2 ms fades so its edges do not click.
inline std::vector<float> Sine(float seconds, float frequency, float peak,
                               int rate = engine::AudioClip::kDefaultSampleRate) {
    return engine::AudioClip::Synthesise(seconds, rate, [=](double t) {
        const double fade = std::min({1.0, t / 0.002, (seconds - t) / 0.002});
        return static_cast<float>(peak * std::max(0.0, fade) *
                                  std::sin(2.0 * M_PI * frequency * t));
    });
}

}  // namespace vantry::test
