#pragma once

#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"
#include "scenes/templates/pig/PigModel.h"
#include "support/GlRenderFixture.h"

namespace vantry::test {

// A pig on a plain background under a sun, and a camera that looks at it from its left side
// (or from the front), so its silhouette can be measured.
class PigViewTest : public GlRenderTest {
protected:
    static constexpr engine::Color kBackground{0.2f, 0.3f, 0.45f, 1.0f};

    PigViewTest() : GlRenderTest(240, 180) {}

    // A pig rooted at `position`.
    scenes::pig::PigModel AddPig(const engine::Vector3& position = {0.0f, 0.0f, 0.0f},
                                 const std::string& name = "Pig");
    // The camera 1.8 m from the pig's middle, on its left or in front of it.
    void LookFromTheSide();
    void LookFromTheFront();
    engine::Camera& ViewCamera() { return *camera_; }
    // The pixel where `world` shows.
    std::pair<int, int> PixelOf(const engine::Vector3& world) const;

    // Pixels that are not the background.
    static int PigPixels(const engine::PixelImage& image);
    struct Box {
        int left = 0, bottom = 0, right = -1, top = -1;
        int Width() const { return right - left + 1; }
        int Height() const { return top - bottom + 1; }
    };
    // The smallest box around the pixels that are not the background.
    static Box Silhouette(const engine::PixelImage& image);

private:
    engine::Camera* camera_ = nullptr;
};

}  // namespace vantry::test
