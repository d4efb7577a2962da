/*
 * Holds RGBA8 images in memory, fills them with simple patterns and shrinks them for mipmaps. The
 * pattern makers create a texture through the constructor and, apart from Solid, write it pixel by
 * pixel through SetPixel, which converts colours to bytes. The pixel buffer stays exactly width ×
 * height × 4 bytes long from construction on, and GetPixel and SetPixel rely on that when they
 * index it. HalveRgba works on plain bytes and knows nothing of Texture.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

namespace {

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

// Repeatable lattice value in 0..1 (an integer hash, no state).
float LatticeValue(std::uint32_t seed, int x, int y) {
    // Unsigned arithmetic, so overflow simply wraps. Each coordinate has its own multiplier, which
    // keeps (x, y) and (y, x) from hashing alike.
    std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^
                      static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // Keeps 24 bits, as many as a float holds exactly, so the result reaches both 0 and 1 but
    // never passes them.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Eases 0..1 with a slope of 0 at both ends, so neighbouring noise cells meet without a visible
// crease; 0.25 becomes about 0.156.
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

Texture::Texture(std::string name, int width, int height, const Color& fill)
    : name_(std::move(name)), width_(std::max(width, 1)), height_(std::max(height, 1)) {
    // Widened before multiplying, so the product is not worked out in int, where a large size
    // could overflow.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    const std::uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (std::size_t i = 0; i < pixels_.size(); ++i)
        pixels_[i] = rgba[i % 4];
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, const Color& color) {
    return std::make_shared<Texture>("Solid", width, height, color);
}

std::shared_ptr<Texture> Texture::Checker(int width, int height, int cellSize, const Color& a,
                                          const Color& b) {
    auto t = std::make_shared<Texture>("Checker", width, height);
    // A cell size of 0 would divide by zero below. With cells of 8, pixel (9, 3) has cell sum 1 +
    // 0, which is odd, and gets `b`.
    cellSize = std::max(cellSize, 1);
    for (int y = 0; y < t->height_; ++y) {
        for (int x = 0; x < t->width_; ++x)
            t->SetPixel(x, y, ((x / cellSize + y / cellSize) % 2 == 0) ? a : b);
    }
    return t;
}

std::shared_ptr<Texture> Texture::Gradient(int width, int height, const Color& bottom,
                                           const Color& top) {
    auto t = std::make_shared<Texture>("Gradient", width, height);
    for (int y = 0; y < t->height_; ++y) {
        // Divides by height - 1 so the last row is exactly `top`: with 5 rows, row 1 is at 0.25. A
        // single row would divide by zero and takes `bottom`.
        const float f =
            t->height_ > 1 ? static_cast<float>(y) / static_cast<float>(t->height_ - 1) : 0.0f;
        const Color c = LerpColor(bottom, top, f);
        for (int x = 0; x < t->width_; ++x)
            t->SetPixel(x, y, c);
    }
    return t;
}

std::shared_ptr<Texture> Texture::Noise(int width, int height, std::uint32_t seed, const Color& a,
                                        const Color& b, int cellSize) {
    auto t = std::make_shared<Texture>("Noise", width, height);
    const float cell = static_cast<float>(std::max(cellSize, 1));
    for (int y = 0; y < t->height_; ++y) {
        for (int x = 0; x < t->width_; ++x) {
            const float fx = static_cast<float>(x) / cell, fy = static_cast<float>(y) / cell;
            // Coordinates are never negative here, so the cast rounds down. With cells of 8, x =
            // 10 lies at 1.25: cell 1, a quarter of the way across. Adjacent cells share their
            // corner values, which keeps the noise continuous.
            const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
            const float tx = Smooth(fx - static_cast<float>(ix));
            const float ty = Smooth(fy - static_cast<float>(iy));
            const float top =
                std::lerp(LatticeValue(seed, ix, iy + 1), LatticeValue(seed, ix + 1, iy + 1), tx);
            const float low =
                std::lerp(LatticeValue(seed, ix, iy), LatticeValue(seed, ix + 1, iy), tx);
            t->SetPixel(x, y, LerpColor(a, b, std::lerp(low, top, ty)));
        }
    }
    return t;
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, const Color& c) {
    // Unlike GetPixel, a point outside the texture is dropped, not moved to the edge, and
    // Version() stays as it was.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    ++version_;
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != pixels_.size()) {
        Log::Warning("texture '{}': {} bytes for {}x{} pixels; ignored", name_, rgba.size(), width_,
                     height_);
        return;
    }
    pixels_ = std::move(rgba);
    ++version_;
}

// `rgba` must not point into `out`, whose storage the resize may move. A 5 × 3 image becomes 2 ×
// 1, leaving out column 4 and row 2.
void HalveRgba(const std::uint8_t* rgba, int width, int height, std::vector<std::uint8_t>& out) {
    const int w = std::max(1, width / 2);
    const int h = std::max(1, height / 2);
    out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // The second column and row of a block; the same as the first along a side of 1.
    const std::size_t dx = width > 1 ? 4 : 0;
    const std::size_t dy = height > 1 ? static_cast<std::size_t>(width) * 4 : 0;
    std::uint8_t* o = out.data();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(2 * y) * width * 4;
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(2 * x) * 4;
            for (int c = 0; c < 4; ++c, ++o) {
                // Adding 2 before dividing by 4 rounds to the nearest: 10, 11, 11, 11 sum to 43
                // and give 11, where plain division would give 10.
                const unsigned sum = p[c] + p[dx + c] + p[dy + c] + p[dy + dx + c];
                *o = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
}

}  // namespace engine
