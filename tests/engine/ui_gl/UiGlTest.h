/*
 * Sets up an offscreen OpenGL run with the interface renderer attached, and offers builders for
 * canvases, rectangles, images and texts plus helpers that measure a captured picture. A test
 * builds widgets under a canvas, captures a frame, and then reads either the renderer's statistics
 * or the bounds of the pixels that match a colour test. The renderer is attached in SetUp, so it
 * can be used from the test body but not from a fixture's constructor.
 */
#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/gl/UiGlRenderer.h"
#include "support/GlRenderFixture.h"

namespace vantry::test {

// The real OpenGL backend offscreen with the user interface drawn over it, on a 1280×720
// screen by default, with helpers to build widgets. No camera: the screen is black under the
// interface.
class UiGlTest : public GlRenderTest {
protected:
    explicit UiGlTest(int width = 1280, int height = 720,
                      engine::GraphicsApi api = engine::GraphicsApi::Auto)
        : GlRenderTest(width, height, api) {}

    // The base goes first, since the backend must exist before the renderer is attached to it. A
    // fatal failure in the base's SetUp returns from that function alone, so it is checked here
    // before the backend is touched.
    void SetUp() override {
        GlRenderTest::SetUp();
        if (HasFatalFailure()) return;
        // The cast gives null for any other kind of backend, and the assertion then stops the test
        // before the pointer is used.
        auto* gl = dynamic_cast<engine::gl::GlRenderBackend*>(&Render().Backend());
        ASSERT_NE(gl, nullptr);
        renderer_ = &engine::gl::UiGlRenderer::Attach(*gl);
        ASSERT_TRUE(renderer_->Valid());
    }

    // Valid once SetUp has passed; before that the pointer is null.
    engine::gl::UiGlRenderer& UiRenderer() { return *renderer_; }

    // One canvas unit a pixel unless the test scales it.
    engine::Canvas& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        engine::SceneObject& o = ActiveScene().CreateObject(name);
        auto& canvas = o.AddComponent<engine::Canvas>();
        canvas.sortOrder = sortOrder;
        return canvas;
    }
    // Point anchors at `anchor` of the parent, pivot in the middle, at `offset` from the
    // anchor.
    static engine::RectTransform& MakeRect(engine::SceneObject& parent, const std::string& name,
                                           engine::Vector2 offset, engine::Vector2 size,
                                           engine::Vector2 anchor = {0.5f, 0.5f}) {
        engine::SceneObject& o = parent.CreateChild(name);
        auto& rt = o.AddComponent<engine::RectTransform>();
        // Both anchors are the same point, so the size delta is the whole size and does not depend
        // on the parent's.
        rt.SetAnchors(anchor, anchor);
        rt.SetAnchoredPosition(offset);
        rt.SetSizeDelta(size);
        return rt;
    }
    static engine::Image& MakeImage(engine::SceneObject& parent, const std::string& name,
                                    engine::Vector2 offset, engine::Vector2 size,
                                    const engine::Color& color,
                                    engine::Vector2 anchor = {0.5f, 0.5f}) {
        auto& image = MakeRect(parent, name, offset, size, anchor)
                          .GetSceneObject()
                          .AddComponent<engine::Image>();
        image.color = color;
        return image;
    }
    static engine::Text& MakeText(engine::SceneObject& parent, const std::string& name,
                                  engine::Vector2 offset, engine::Vector2 size, int fontSize,
                                  const std::string& content,
                                  engine::Vector2 anchor = {0.5f, 0.5f}) {
        auto& text = MakeRect(parent, name, offset, size, anchor)
                         .GetSceneObject()
                         .AddComponent<engine::Text>();
        text.fontSize = fontSize;
        text.SetText(content);
        return text;
    }

private:
    // Points at the renderer that Attach returned; the fixture does not delete it.
    engine::gl::UiGlRenderer* renderer_ = nullptr;
};

// The bounds, in pixels, of the pixels for which a predicate holds; empty when none does.
struct PixelBounds {
    // The minimums start above and the maximums below any real coordinate, so the first matching
    // pixel replaces all four. Until then they mean nothing, which is why Width and Height ask
    // Empty first. Both ends are inclusive: 340 to 539 is 200 wide.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    int count = 0;
    bool Empty() const { return count == 0; }
    int Width() const { return Empty() ? 0 : maxX - minX + 1; }
    int Height() const { return Empty() ? 0 : maxY - minY + 1; }
};

// One box round all matches, however scattered, so a stray pixel far away widens it. The count
// tells how many pixels really matched.
template <class Predicate>
PixelBounds BoundsOf(const engine::PixelImage& image, Predicate&& predicate) {
    PixelBounds b;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!predicate(image.At(x, y))) continue;
            b.minX = std::min(b.minX, x);
            b.maxX = std::max(b.maxX, x);
            b.minY = std::min(b.minY, y);
            b.maxY = std::max(b.maxY, y);
            ++b.count;
        }
    }
    return b;
}

// Adds up the channels and ignores alpha: {0.2, 0.1, 0.1} is lit, while the black background is
// not.
inline bool IsLit(const engine::Color& c) {
    return c.r + c.g + c.b > 0.3f;
}

}  // namespace vantry::test
