#pragma once

#include <string_view>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderQueue.h"

namespace engine {

// Where frames go: a GPU device and its window, or nothing at all (NullRenderBackend).
// Called by the RenderSystem, in order: BeginFrame, DrawView for each camera, EndFrame.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual std::string_view Name() const = 0;

    // The screen's drawable size in pixels.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;

    virtual void BeginFrame(const FrameInfo& frame) = 0;
    // Draws one camera's queue; returns the draw calls it issued (or would issue).
    virtual int DrawView(const ViewQueue& queue, const FrameInfo& frame) = 0;
    // Finishes the frame; `present` shows it on the screen.
    virtual void EndFrame(bool present) = 0;

    // The screen as the last frame left it; false when this backend keeps no pixels.
    virtual bool ReadScreen(PixelImage& out) = 0;
    virtual bool ReadTexture(const RenderTexture& texture, PixelImage& out) = 0;
};

}  // namespace engine
