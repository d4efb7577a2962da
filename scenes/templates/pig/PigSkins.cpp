#include "scenes/templates/pig/PigSkins.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>

#include "engine/render/Texture.h"

namespace vantry::scenes::pig {
namespace {

using engine::Color;

constexpr int kWidth = 128;
constexpr int kHeight = 64;
constexpr Color kPink{0.93f, 0.6f, 0.66f, 1.0f};
constexpr Color kDark{0.2f, 0.16f, 0.17f, 1.0f};

// Repeatable numbers in 0..1, so the same skin comes out on every run.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }

private:
    std::uint32_t state_;
};

// A texture whose pixel (x, y) is paint(u, v), u and v in 0..1 at the pixel centres.
std::shared_ptr<engine::Texture> Paint(std::string_view name,
                                       const std::function<Color(float u, float v)>& paint) {
    auto t = std::make_shared<engine::Texture>(std::string(name), kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kWidth;
            const float v = (static_cast<float>(y) + 0.5f) / kHeight;
            t->SetPixel(x, y, paint(u, v));
        }
    }
    return t;
}

// A little grain, so a plain skin does not look like plastic.
Color Grain(const Color& c, float u, float v) {
    const float n = 0.04f * std::sin(91.0f * u + 13.0f * std::sin(37.0f * v)) *
                    std::cos(53.0f * v + 7.0f * std::sin(29.0f * u));
    return {c.r + n, c.g + n, c.b + n, 1.0f};
}

// Spots wrap round in u, so the seam of the body does not cut them.
std::shared_ptr<engine::Texture> Spotted(std::string_view name) {
    struct Spot {
        float u, v, radius;
    };
    std::vector<Spot> spots;
    Dice dice(7);
    for (int i = 0; i < 14; ++i)
        spots.push_back({dice.Next(), 0.1f + 0.8f * dice.Next(), 0.07f + 0.06f * dice.Next()});
    return Paint(name, [&](float u, float v) {
        for (const Spot& s : spots) {
            float du = std::abs(u - s.u);
            du = std::min(du, 1.0f - du);
            // A texel is twice as wide in u as in v on the body, so spots are drawn round.
            const float dv = (v - s.v) * 0.5f;
            if (du * du + dv * dv < s.radius * s.radius) return kDark;
        }
        return Grain(kPink, u, v);
    });
}

}  // namespace

std::vector<std::shared_ptr<engine::Texture>> MakePigSkins() {
    std::vector<std::shared_ptr<engine::Texture>> skins;
    skins.push_back(Paint(kSkinNames[0], [](float u, float v) { return Grain(kPink, u, v); }));
    skins.push_back(Spotted(kSkinNames[1]));
    skins.push_back(Paint(kSkinNames[2], [](float u, float v) {
        // A black pig with a pale band over the shoulders and forelegs.
        const bool band = v > 0.55f && v < 0.75f;
        return Grain(band ? Color{0.95f, 0.86f, 0.84f, 1.0f} : kDark, u, v);
    }));
    skins.push_back(Paint(kSkinNames[3], [](float u, float v) {
        const float shine =
            0.5f + 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * (3.0f * u + v));
        return Grain(
            engine::LerpColor({0.85f, 0.62f, 0.16f, 1.0f}, {1.0f, 0.88f, 0.42f, 1.0f}, shine), u,
            v);
    }));
    skins.push_back(Paint(kSkinNames[4], [](float u, float v) {
        // Stripes across the back, wavy so they read as painted on.
        const float s =
            std::sin(2.0f * std::numbers::pi_v<float> *
                     (10.0f * v + 0.6f * std::sin(2.0f * std::numbers::pi_v<float> * u)));
        return Grain(s > 0.3f ? Color{0.25f, 0.2f, 0.45f, 1.0f} : kPink, u, v);
    }));
    return skins;
}

}  // namespace vantry::scenes::pig
