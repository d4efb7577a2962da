#pragma once

#include "engine/render/RenderBackend.h"

namespace engine {

// Draws nothing and keeps no pixels, but counts the draw calls a device would get, so headless
// runs and tests see what would be drawn.
class NullRenderBackend final : public RenderBackend {
public:
    explicit NullRenderBackend(int screenWidth = 1280, int screenHeight = 720);

    std::string_view Name() const override { return "null"; }
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    void SetScreenSize(int width, int height);

    void BeginFrame(const FrameInfo&) override {}
    int DrawView(const ViewQueue& queue, const FrameInfo& frame) override;
    void EndFrame(bool) override {}
    bool ReadScreen(PixelImage&) override { return false; }
    bool ReadTexture(const RenderTexture&, PixelImage&) override { return false; }

private:
    int width_;
    int height_;
};

}  // namespace engine
