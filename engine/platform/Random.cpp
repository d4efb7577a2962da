#include "engine/platform/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(Random::kDefaultSeed);
    return generator;
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
    return static_cast<float>(Generator()() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    float t = Value();
    // This form gives min and max exactly at t = 0 and 1; rounding in between may step just
    // past a bound, so clamp.
    float value = (1.0f - t) * min + t * max;
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Drop the draws below 2^32 mod span so that every value is equally likely.
    const std::uint32_t threshold = (0u - span) % span;
    std::uint32_t draw;
    do {
        draw = Generator()();
    } while (draw < threshold);
    return static_cast<int>(static_cast<std::int64_t>(min) + draw % span);
}

}  // namespace engine
