#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace vantry::test {

// An engine whose render system draws with the real OpenGL backend into a small offscreen
// window (SDL_VIDEODRIVER=offscreen under CTest), so tests can render a known scene and check
// colours at known pixels. A machine without GL fails the test in SetUp, it is never skipped.
class GlRenderTest : public EngineTest {
protected:
    explicit GlRenderTest(int width = 160, int height = 120,
                          engine::GraphicsApi api = engine::GraphicsApi::Auto);
    ~GlRenderTest() override;
    void SetUp() override;

    engine::RenderSystem& Render() { return *render_; }
    engine::Window& GetWindow() { return *window_; }
    // Draws the current scene (without stepping a frame) and reads the screen back.
    engine::PixelImage Capture();
    engine::PixelImage CaptureTexture(const engine::RenderTexture& texture);
    // Writes `image` to $VANTRY_TEST_PNG_DIR/<name>.png when that variable is set, to look at.
    void Keep(const engine::PixelImage& image, const std::string& name) const;

    engine::Camera& AddCamera(const std::string& name, const engine::Vector3& position,
                              const engine::Vector3& lookAt);

private:
    std::shared_ptr<engine::Window> window_;
    engine::RenderSystem* render_ = nullptr;
    bool hasGl_ = false;
};

// Whether the pixel at (x, y) (from the bottom-left) is within `tolerance` of `expected` on
// each of red, green and blue.
::testing::AssertionResult PixelNear(const engine::PixelImage& image, int x, int y,
                                     const engine::Color& expected, float tolerance = 0.06f);
// The number of pixels for which `predicate` holds.
int CountPixels(const engine::PixelImage& image,
                const std::function<bool(const engine::Color&)>& predicate);
// Within `tolerance` of `expected` on red, green and blue.
bool ColorNear(const engine::Color& a, const engine::Color& b, float tolerance = 0.06f);

}  // namespace vantry::test
