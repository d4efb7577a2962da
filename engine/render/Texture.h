#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GpuResource.h"

namespace engine {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

// A 2D image of RGBA8 pixels. Row 0 is the bottom row, so uv (0, 0) is the bottom-left corner.
// Shared between materials through std::shared_ptr; every change bumps Version().
class Texture {
public:
    // A width × height texture filled with `fill`. Sizes below 1 become 1.
    Texture(std::string name, int width, int height, const Color& fill = Color::White());
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Procedural fills.
    static std::shared_ptr<Texture> Solid(int width, int height, const Color& color);
    // Squares of `cellSize` pixels, `a` in the bottom-left one.
    static std::shared_ptr<Texture> Checker(int width, int height, int cellSize, const Color& a,
                                            const Color& b);
    // `bottom` on row 0 to `top` on the last row.
    static std::shared_ptr<Texture> Gradient(int width, int height, const Color& bottom,
                                             const Color& top);
    // Each pixel a blend of `a` and `b` by repeatable value noise of `seed`; `cellSize` pixels a
    // lattice cell.
    static std::shared_ptr<Texture> Noise(int width, int height, std::uint32_t seed, const Color& a,
                                          const Color& b, int cellSize = 8);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Out-of-range coordinates are clamped.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // `rgba` must hold width × height × 4 bytes, bottom row first (else logged and ignored).
    void SetPixels(std::vector<std::uint8_t> rgba);
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Repeat;
    // A Bilinear texture shrinks through mipmaps. Off for pictures drawn at their own size (a
    // font's atlas): sampling one level costs a software rasteriser far less.
    bool mipmaps = true;

    std::uint64_t Version() const { return version_; }
    GpuSlot& Gpu() const { return gpu_; }

private:
    std::string name_;
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
    mutable GpuSlot gpu_;
};

// The next smaller level of a mipmap chain of RGBA8 pixels `width` × `height` (row by row):
// max(1, width / 2) × max(1, height / 2) pixels, each the rounded mean of the 2 × 2 block it
// covers (an odd last row or column is left out; a side of 1 averages along the other side only).
// Written into `out`, which keeps its storage.
void HalveRgba(const std::uint8_t* rgba, int width, int height, std::vector<std::uint8_t>& out);

}  // namespace engine
