// Renders the game's icon from the pig the game draws: the hero's model, lit as in play, seen
// from the front-left, on a transparent background, as square PNGs of the sizes asked for.
//
//   vantry-icon OUT_DIR SIZE...     writes OUT_DIR/<SIZE>.png for each SIZE (16 to 1024)
//
// The renderer draws opaque pixels, so the picture is taken twice, on black and on white: where
// the two agree the pig covers the pixel, and how far they differ is how much of the background
// shows through (the anti-aliased rim). It is drawn large and scaled down, so small icons stay
// smooth.
#include <stb_image_resize.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "scenes/templates/pig/PigModel.h"

namespace {

constexpr int kDrawn = 1024;  // the side of the picture as drawn, pixels

struct Rgba {
    std::vector<float> pixels;  // straight (not premultiplied) RGBA, top row first
    int width = 0;
    int height = 0;
};

// The pig's colour and coverage from the same view on black and on white.
Rgba Unmatte(const engine::PixelImage& onBlack, const engine::PixelImage& onWhite) {
    Rgba out;
    out.width = onBlack.width;
    out.height = onBlack.height;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const engine::Color b = onBlack.At(x, y);
            const engine::Color w = onWhite.At(x, y);
            // Each channel: black = a*c, white = a*c + (1 - a). Take the mean of the three.
            const float seen = ((w.r - b.r) + (w.g - b.g) + (w.b - b.b)) / 3.0f;
            const float alpha = std::clamp(1.0f - seen, 0.0f, 1.0f);
            float* p =
                &out.pixels[(static_cast<std::size_t>(out.height - 1 - y) * out.width + x) * 4];
            if (alpha > 0.0f) {
                p[0] = std::clamp(b.r / alpha, 0.0f, 1.0f);
                p[1] = std::clamp(b.g / alpha, 0.0f, 1.0f);
                p[2] = std::clamp(b.b / alpha, 0.0f, 1.0f);
            }
            p[3] = alpha;
        }
    }
    return out;
}

// The smallest square around the covered pixels, with a margin, as its own picture.
Rgba CropSquare(const Rgba& image, float margin) {
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] < 0.02f)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    Rgba out;
    if (right < left) return out;
    const int content = std::max(right - left + 1, bottom - top + 1);
    const int side = static_cast<int>(std::ceil(content * (1.0f + 2.0f * margin)));
    const int x0 = (left + right + 1) / 2 - side / 2;
    const int y0 = (top + bottom + 1) / 2 - side / 2;
    out.width = out.height = side;
    out.pixels.assign(static_cast<std::size_t>(side) * side * 4, 0.0f);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int sx = x0 + x, sy = y0 + y;
            if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height) continue;
            std::copy_n(&image.pixels[(static_cast<std::size_t>(sy) * image.width + sx) * 4], 4,
                        &out.pixels[(static_cast<std::size_t>(y) * side + x) * 4]);
        }
    }
    return out;
}

bool WriteIcon(const Rgba& square, int size, const std::string& file) {
    // Scaled in linear light with colour weighted by coverage, so the rim does not darken.
    std::vector<float> scaled(static_cast<std::size_t>(size) * size * 4);
    if (!stbir_resize_float_generic(square.pixels.data(), square.width, square.height, 0,
                                    scaled.data(), size, size, 0, 4, 3, 0, STBIR_EDGE_CLAMP,
                                    STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR, nullptr)) {
        return false;
    }
    engine::PixelImage out;
    out.width = out.height = size;
    out.rgba.resize(scaled.size());
    // PixelImage rows run bottom-up; the square's run top-down.
    for (int y = 0; y < size; ++y) {
        for (int i = 0; i < size * 4; ++i) {
            const float v = scaled[static_cast<std::size_t>(size - 1 - y) * size * 4 + i];
            out.rgba[static_cast<std::size_t>(y) * size * 4 + i] =
                static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        }
    }
    return engine::WritePng(file, out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR SIZE...\n", argv[0]);
        return 2;
    }
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > kDrawn) {
            std::fprintf(stderr, "%s: a size runs from 16 to %d, not '%s'\n", argv[0], kDrawn,
                         argv[i]);
            return 2;
        }
        sizes.push_back(size);
    }
    // No display needed: offscreen OpenGL, as --screenshot uses.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);

    engine::Engine engine;
    engine::WindowOptions options;
    options.title = "vantry icon";
    options.width = options.height = kDrawn;
    options.vsync = false;
    options.resizable = false;
    std::shared_ptr<engine::Window> window = engine::Window::Create(options);
    if (!window) return 1;
    auto backend = std::make_unique<engine::gl::GlRenderBackend>(window);
    if (!backend->Valid()) {
        engine::Log::Error("the OpenGL renderer could not start on {}", window->GlVersion());
        return 1;
    }
    auto& render = engine.AddSystem<engine::RenderSystem>(std::move(backend));
    engine::Scene& scene = engine.Scenes().ActiveScene();

    engine::SceneObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({40.0f, 160.0f, 0.0f});  // from behind the viewer, high
    sun.AddComponent<engine::Light>().shadows = engine::LightShadows::None;
    engine::SceneObject& root = scene.CreateObject("Pig");
    // Turned a little to the viewer's left: the snout, an ear and both front legs show.
    root.GetTransform().SetEulerAngles({0.0f, -35.0f, 0.0f});
    vantry::scenes::pig::BuildPigModel(root);

    engine::SceneObject& eye = scene.CreateObject("Camera");
    eye.GetTransform().SetPosition({0.0f, 0.9f, 3.2f});
    eye.GetTransform().LookAt({0.0f, 0.45f, 0.0f});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = 30.0f;

    engine::PixelImage shots[2];
    const engine::Color backgrounds[2] = {{0, 0, 0, 1}, {1, 1, 1, 1}};
    for (int i = 0; i < 2; ++i) {
        camera.backgroundColor = backgrounds[i];
        if (!render.CaptureScreen(shots[i])) return 1;
    }
    const Rgba square = CropSquare(Unmatte(shots[0], shots[1]), 0.04f);
    if (square.width == 0) {
        engine::Log::Error("the pig did not show in the icon's picture");
        return 1;
    }
    for (int size : sizes) {
        const std::string file = std::string(argv[1]) + "/" + std::to_string(size) + ".png";
        if (!WriteIcon(square, size, file)) return 1;
    }
    return 0;
}
