#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Texture.h"

using namespace engine;

namespace {

// A mipmap level from the one above: each pixel the rounded mean of the 2 × 2 block it covers,
// an odd last row or column left out, a side of 1 averaged along the other side only.
TEST(TextureTest, HalvingAveragesEachTwoByTwoBlock) {
    const struct {
        const char* name;
        int width, height;
        std::vector<std::uint8_t> grey;  // one channel; R, G, B and A get 0, 1, 2, 3 more
        int halfWidth, halfHeight;
        std::vector<std::uint8_t> half;
    } cases[] = {
        {"2x2, rounded half up", 2, 2, {10, 11, 11, 11}, 1, 1, {11}},
        {"2x2, rounded down", 2, 2, {10, 10, 10, 11}, 1, 1, {10}},
        {"4x2", 4, 2, {0, 4, 100, 100, 8, 12, 200, 200}, 2, 1, {6, 150}},
        {"3x3: last row and column left out", 3, 3, {0, 4, 99, 8, 12, 99, 99, 99, 99}, 1, 1, {6}},
        {"1x4: a column", 1, 4, {0, 10, 20, 40}, 1, 2, {5, 30}},
        {"4x1: a row", 4, 1, {0, 10, 255, 255}, 2, 1, {5, 255}},
        {"1x1 stays", 1, 1, {77}, 1, 1, {77}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> rgba;
        for (std::uint8_t g : c.grey) {
            for (int channel = 0; channel < 4; ++channel)
                rgba.push_back(static_cast<std::uint8_t>(g == 255 ? g : g + channel));
        }
        std::vector<std::uint8_t> out(3, 1);  // storage of another size is replaced
        HalveRgba(rgba.data(), c.width, c.height, out);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(c.halfWidth * c.halfHeight * 4));
        for (std::size_t i = 0; i < c.half.size(); ++i) {
            for (int channel = 0; channel < 4; ++channel) {
                const int want = c.half[i] == 255 ? 255 : c.half[i] + channel;
                EXPECT_EQ(out[i * 4 + static_cast<std::size_t>(channel)], want)
                    << "pixel " << i << " channel " << channel;
            }
        }
    }
}

}  // namespace
