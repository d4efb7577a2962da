#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Pixels read back from a render target: RGBA8, row 0 at the bottom (as the device stores
// them).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    // (x, y) from the bottom-left corner; out-of-range reads give transparent black.
    Color At(int x, int y) const;
};

// Writes `image` as a PNG, top row first as viewers expect. Returns false (logged with the
// path) when the file cannot be written.
bool WritePng(const std::string& path, const PixelImage& image);

}  // namespace engine
