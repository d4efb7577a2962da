/*
 * Decodes the PNG icon for each size in a comma-separated macro and judges it by its pixels. A
 * size gives both the file name and the expected width and height. One pass over the decoded image
 * then gathers the alpha, colour and extent figures that the closing expectations compare.
 */
#include <stb_image.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Icon {
    int width = 0;
    int height = 0;
    // stb_image allocates the pixels, so they go back through stbi_image_free, not delete.
    std::unique_ptr<unsigned char, void (*)(void*)> rgba{nullptr, stbi_image_free};
    // Four bytes a pixel, row by row: in an icon 16 wide, At(2, 1) starts at byte (1 * 16 + 2) * 4
    // = 72.
    const unsigned char* At(int x, int y) const { return rgba.get() + (y * width + x) * 4; }
};

Icon Load(int size) {
    Icon icon;
    int channels = 0;
    const std::string file = std::string(VANTRY_ICON_DIR) + "/" + std::to_string(size) + ".png";
    // Asking for 4 channels gives RGBA whatever the file holds, as At() needs; a failed load
    // leaves the pointer null.
    icon.rgba.reset(stbi_load(file.c_str(), &icon.width, &icon.height, &channels, 4));
    return icon;
}

std::vector<int> Sizes() {
    std::vector<int> sizes;
    std::istringstream list(VANTRY_ICON_SIZES);
    for (std::string size; std::getline(list, size, ',');)
        sizes.push_back(std::stoi(size));
    return sizes;
}

// The icon is the pig as the game draws it: a pink body on a transparent square, filling it.
TEST(IconTest, EverySizeIsThePinkPigOnATransparentSquare) {
    const std::vector<int> sizes = Sizes();
    ASSERT_FALSE(sizes.empty());
    for (int size : sizes) {
        SCOPED_TRACE(size);
        const Icon icon = Load(size);
        ASSERT_TRUE(icon.rgba) << stbi_failure_reason();
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_EQ(icon.At(x, y)[3], 0) << "corner " << x << "," << y;
        int opaque = 0, pink = 0, partly = 0;
        // An empty span to start with: if no pixel is opaque, right - left + 1 comes to -size and
        // the width check fails.
        int left = size, right = -1;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const unsigned char* p = icon.At(x, y);
                if (p[3] > 0 && p[3] < 255) ++partly;
                // Alpha 250 to 254 counts as both partly and opaque.
                if (p[3] < 250) continue;
                ++opaque;
                left = std::min(left, x);
                right = std::max(right, x);
                if (p[0] > p[1] + 20 && p[0] > p[2]) ++pink;
            }
        }
        const float covered = static_cast<float>(opaque) / (size * size);
        EXPECT_GT(covered, 0.2f);
        EXPECT_LT(covered, 0.85f);
        EXPECT_GT(pink, opaque / 2) << "most of the pig is pink";
        // It fills the square from side to side, and its rim is smoothed.
        EXPECT_GE(right - left + 1, size * 8 / 10);
        EXPECT_GT(partly, 0);
    }
}

}  // namespace
