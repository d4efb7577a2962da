#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Small building blocks for sounds made in code: oscillators with gliding pitch, noise, filters,
// envelopes and mixing. Mono float samples at kRate; times in seconds, frequencies in Hz.
namespace vantry::scenes::synth {

using Samples = std::vector<float>;
inline constexpr int kRate = 44100;

std::size_t Frames(float seconds);

enum class Wave { Sine, Triangle, Square, Saw };

// A tone whose frequency at time t is `frequencyAt(t)`. The phase is accumulated, so glides
// and vibrato stay smooth. Square and saw are band-limited only by the filters that follow.
Samples Tone(float seconds, const std::function<double(double t)>& frequencyAt, Wave wave);
Samples Tone(float seconds, double frequency, Wave wave);
// From `from` at x = 0 to `to` at x = 1 on a log scale, as pitch is heard.
double Glide(double from, double to, double x);

// White noise in -1..1 from its own generator, so every build of a sound is the same and the
// game's random stream is left alone.
Samples Noise(float seconds, std::uint32_t seed);

// Two-pole filters (resonance q; 0.707 is flat). `BandPass` keeps its peak at 1.
void LowPass(Samples& s, double cutoff, double q = 0.707);
void HighPass(Samples& s, double cutoff, double q = 0.707);
void BandPass(Samples& s, double centre, double q);
// A band-pass whose centre glides (log scale) from `from` to `to` over the sound.
void BandPassGlide(Samples& s, double from, double to, double q);

// Linear rise over `attack`, then an exponential fall with time constant `decay`; the last 5 ms
// fade to silence so the end never clicks.
void Envelope(Samples& s, float attack, float decay);
// Multiplies sample i by gain(i / size) for x in 0..1.
void Shape(Samples& s, const std::function<double(double x)>& gain);
// Soft saturation: tanh(drive·x) / tanh(drive).
void Drive(Samples& s, float drive);

// Adds `add` × `gain` into `into`, starting `at` seconds in; `into` grows as needed.
void Mix(Samples& into, const Samples& add, float gain = 1.0f, float at = 0.0f);
// Scales so the largest magnitude is `peak` (silence stays silence).
void Normalise(Samples& s, float peak);
// Blends the last `crossfade` seconds into the start and drops them, so the sound loops without
// a seam.
void MakeLoop(Samples& s, float crossfade);

}  // namespace vantry::scenes::synth
