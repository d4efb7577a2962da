/*
 * Puts a render system with an OpenGL backend on top of the headless engine and offers helpers to
 * read pictures back and compare their pixels. The constructor makes the window, then the backend,
 * then the system, and only records whether GL is usable. SetUp turns that record into a failure,
 * which keeps the test body from running.
 */
#include "support/GlRenderFixture.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/SceneObject.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace vantry::test {

GlRenderTest::GlRenderTest(int width, int height, engine::GraphicsApi api) {
    engine::WindowOptions options;
    options.title = "render test";
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.resizable = false;
    options.api = api;
    window_ = engine::Window::Create(options);
    std::unique_ptr<engine::RenderBackend> backend;
    if (window_) {
        auto gl = std::make_unique<engine::gl::GlRenderBackend>(window_);
        hasGl_ = gl->Valid();
        backend = std::move(gl);
    }
    // The system is added even with a null backend, so Render() has an object to return when no
    // window could be made.
    render_ = &GetEngine().AddSystem<engine::RenderSystem>(std::move(backend));
}

// Members of this class go before the base destructor resets the engine, so window_ drops its
// reference while the render system still exists.
GlRenderTest::~GlRenderTest() = default;

// A fatal assertion returns from its function and cannot be used in a constructor, hence the check
// here. A fixture that overrides SetUp has to call this one to keep it.
void GlRenderTest::SetUp() {
    ASSERT_TRUE(hasGl_) << "no OpenGL window could be made (see the log above)";
}

engine::PixelImage GlRenderTest::Capture() {
    engine::PixelImage image;
    EXPECT_TRUE(render_->CaptureScreen(image));
    return image;
}

engine::PixelImage GlRenderTest::CaptureTexture(const engine::RenderTexture& texture) {
    engine::PixelImage image;
    EXPECT_TRUE(render_->ReadPixels(texture, image));
    return image;
}

void GlRenderTest::Keep(const engine::PixelImage& image, const std::string& name) const {
    if (const char* dir = std::getenv("VANTRY_TEST_PNG_DIR"))
        engine::WritePng(std::string(dir) + "/" + name + ".png", image);
}

engine::Camera& GlRenderTest::AddCamera(const std::string& name, const engine::Vector3& position,
                                        const engine::Vector3& lookAt) {
    engine::SceneObject& o = ActiveScene().CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.GetTransform().LookAt(lookAt);
    return o.AddComponent<engine::Camera>();
}

// Alpha is ignored. At the default tolerance of 0.06 a channel may differ by about 15 of 255
// levels.
bool ColorNear(const engine::Color& a, const engine::Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult PixelNear(const engine::PixelImage& image, int x, int y,
                                     const engine::Color& expected, float tolerance) {
    // Checked before At() is called, so a wrong coordinate gives a readable failure instead of a
    // read outside the image.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is outside the "
                                             << image.width << "x" << image.height << " image";
    }
    const engine::Color c = image.At(x, y);
    if (ColorNear(c, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << c.r << ", " << c.g << ", " << c.b
           << "), expected (" << expected.r << ", " << expected.g << ", " << expected.b
           << ") within " << tolerance;
}

int CountPixels(const engine::PixelImage& image,
                const std::function<bool(const engine::Color&)>& predicate) {
    int n = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            n += predicate(image.At(x, y)) ? 1 : 0;
    }
    return n;
}

}  // namespace vantry::test
