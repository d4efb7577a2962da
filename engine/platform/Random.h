#pragma once

#include <cstdint>

namespace engine {

// The game's one stream of random numbers (traffic, prizes, sound pitch). The same seed gives
// the same sequence on every machine and library version: a std::mt19937 with our own mapping
// to ranges, because the standard distributions differ between implementations.
// Until Seed is called the stream starts from kDefaultSeed, so a run nobody seeded still
// repeats; the program seeds it from --seed or from the clock. Main thread only.
namespace Random {

constexpr std::uint32_t kDefaultSeed = 5489u;  // std::mt19937's own default

void Seed(std::uint32_t seed);

// Uniform in [0, 1], both ends included.
float Value();
// Uniform between min and max, both ends included; the order of the bounds does not matter.
float Range(float min, float max);
// Uniform integer in [min, maxExclusive); min itself when the range is empty (max <= min).
int Range(int min, int maxExclusive);

}  // namespace Random
}  // namespace engine
