/*
 * Reads single pixels out of a captured image and saves a whole one as a PNG, logging a failure
 * with the path.
 */
#include "engine/render/PixelImage.h"

#include <stb_image_write.h>

#include "engine/platform/Log.h"

namespace engine {

Color PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool WritePng(const std::string& path, const PixelImage& image) {
    // The buffer must hold exactly four bytes a pixel, since stb reads width × height × 4 bytes
    // without knowing its size.
    if (image.Empty() || image.rgba.size() != static_cast<std::size_t>(image.width) *
                                                  static_cast<std::size_t>(image.height) * 4) {
        Log::Error("screenshot '{}': no pixels to write", path);
        return false;
    }
    // Rows are stored bottom first; PNG wants the top row first.
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                                  image.width * 4);
    // The flip setting is global to stb, so it is put back for other writers.
    stbi_flip_vertically_on_write(0);
    if (!ok) {
        Log::Error("screenshot '{}' could not be written", path);
        return false;
    }
    return true;
}

}  // namespace engine
