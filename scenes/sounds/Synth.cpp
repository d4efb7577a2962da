/*
 * Builds sounds as plain sample buffers in stages. Tone and Noise create a buffer, the filters and
 * gain functions rewrite it in place without changing its length, and Mix layers buffers by adding
 * one into another. Sums may go beyond 1 along the way, so a recipe scales its result with
 * Normalise at the end. The functions keep no state between calls, so the same arguments give the
 * same samples on whichever thread they run.
 */
#include "scenes/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantry::scenes::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double WaveAt(Wave wave, double phase) {  // phase in cycles, 0..1
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Wave::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Wave::Saw:
            return 2.0 * phase - 1.0;
    }
    return 0.0;
}

// Robert Bristow-Johnson's cookbook biquads, direct form I.
struct Biquad {
    // Until Set is called these coefficients pass the signal through unchanged.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    enum class Kind { LowPass, HighPass, BandPass };
    // Replaces only the coefficients and leaves the history in x1..y2 alone, so a filter can be
    // retuned in mid-sound. `q` must not be zero.
    void Set(Kind kind, double frequency, double q) {
        // Staying below half the sample rate keeps sin(w), and so alpha, positive, which the
        // filter needs to be stable.
        const double w = kTwoPi * std::clamp(frequency, 1.0, kRate * 0.49) / kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        const double a0 = 1.0 + alpha;
        double n0 = 0, n1 = 0, n2 = 0;
        switch (kind) {
            case Kind::LowPass:
                n0 = (1.0 - c) / 2.0, n1 = 1.0 - c, n2 = (1.0 - c) / 2.0;
                break;
            case Kind::HighPass:
                n0 = (1.0 + c) / 2.0, n1 = -(1.0 + c), n2 = (1.0 + c) / 2.0;
                break;
            case Kind::BandPass:
                n0 = alpha, n1 = 0.0, n2 = -alpha;
                break;
        }
        b0 = n0 / a0, b1 = n1 / a0, b2 = n2 / a0;
        a1 = -2.0 * c / a0, a2 = (1.0 - alpha) / a0;
    }
    float Run(float x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value of each pair is overwritten first; the other order would lose it.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return static_cast<float>(y);
    }
};

void Filter(Samples& s, Biquad::Kind kind, double frequency, double q) {
    Biquad f;
    f.Set(kind, frequency, q);
    for (float& x : s)
        x = f.Run(x);
}

}  // namespace

std::size_t Frames(float seconds) {
    return static_cast<std::size_t>(std::lround(std::max(0.0f, seconds) * kRate));
}

// Equal steps of x multiply the pitch by equal ratios: from 100 to 400, x = 0.5 gives 200, not
// 250. Both ends must be non-zero and of the same sign. Beyond 0..1 the nearer end holds.
double Glide(double from, double to, double x) {
    return from * std::pow(to / from, std::clamp(x, 0.0, 1.0));
}

Samples Tone(float seconds, const std::function<double(double t)>& frequencyAt, Wave wave) {
    Samples s(Frames(seconds));
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = static_cast<float>(WaveAt(wave, phase));
        phase += frequencyAt(static_cast<double>(i) / kRate) / kRate;
        // Wraps the phase back into 0..1, the range WaveAt expects.
        phase -= std::floor(phase);
    }
    return s;
}

Samples Tone(float seconds, double frequency, Wave wave) {
    return Tone(
        seconds, [=](double) { return frequency; }, wave);
}

Samples Noise(float seconds, std::uint32_t seed) {
    Samples s(Frames(seconds));
    // A state of zero would stay zero through every shift, so seed 0 gets another start.
    std::uint32_t state = seed ? seed : 0x9e3779b9u;
    for (float& x : s) {
        // xorshift32: plenty for noise, and the same everywhere.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        x = static_cast<float>(state / 2147483647.5 - 1.0);
    }
    return s;
}

void LowPass(Samples& s, double cutoff, double q) {
    Filter(s, Biquad::Kind::LowPass, cutoff, q);
}

void HighPass(Samples& s, double cutoff, double q) {
    Filter(s, Biquad::Kind::HighPass, cutoff, q);
}

void BandPass(Samples& s, double centre, double q) {
    Filter(s, Biquad::Kind::BandPass, centre, q);
}

// One filter runs through the whole sound, so its history carries across each change of centre.
void BandPassGlide(Samples& s, double from, double to, double q) {
    Biquad f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Coefficients every 32 samples are smooth enough and keep this cheap.
        if (i % 32 == 0) f.Set(Biquad::Kind::BandPass, Glide(from, to, double(i) / s.size()), q);
        s[i] = f.Run(s[i]);
    }
}

void Envelope(Samples& s, float attack, float decay) {
    // With at least one frame of attack, the first sample is always silent.
    const double attackFrames = std::max(1.0, double(attack) * kRate);
    const double tail = 0.005 * kRate;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i);
        double g = t < attackFrames ? t / attackFrames
                                    : std::exp(-(t - attackFrames) / (double(decay) * kRate));
        const double left = double(s.size() - i);
        if (left < tail) g *= left / tail;
        s[i] = static_cast<float>(s[i] * g);
    }
}

// x stops just short of 1: the last of 100 samples gets 0.99.
void Shape(Samples& s, const std::function<double(double x)>& gain) {
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(s[i] * gain(double(i) / double(s.size())));
}

// Full scale stays at full scale while quieter samples are lifted: at drive 2.5, 0.5 becomes about
// 0.86. `drive` must not be zero.
void Drive(Samples& s, float drive) {
    const float norm = std::tanh(drive);
    for (float& x : s)
        x = std::tanh(drive * x) / norm;
}

// `into` may start empty, but must not be the same buffer as `add`, which would lengthen as `into`
// grows.
void Mix(Samples& into, const Samples& add, float gain, float at) {
    const std::size_t offset = Frames(at);
    if (into.size() < offset + add.size()) into.resize(offset + add.size(), 0.0f);
    for (std::size_t i = 0; i < add.size(); ++i)
        into[offset + i] += gain * add[i];
}

void Normalise(Samples& s, float peak) {
    float largest = 0.0f;
    for (float x : s)
        largest = std::max(largest, std::abs(x));
    if (largest <= 0.0f) return;
    for (float& x : s)
        x *= peak / largest;
}

// With 1.1 s and a crossfade of 0.1 s, n is 4410 and 44100 frames remain. The first sample is then
// almost wholly s[keep], the one that followed the last sample kept, so the jump back goes on as
// the sound did. Capping n at half the length keeps head and tail from overlapping.
void MakeLoop(Samples& s, float crossfade) {
    const std::size_t n = std::min(Frames(crossfade), s.size() / 2);
    const std::size_t keep = s.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        // Equal power, since the two ends are unrelated noise.
        const double x = (double(i) + 0.5) / double(n);
        s[i] = static_cast<float>(s[i] * std::sin(x * std::numbers::pi / 2) +
                                  s[keep + i] * std::cos(x * std::numbers::pi / 2));
    }
    s.resize(keep);
}

}  // namespace vantry::scenes::synth
