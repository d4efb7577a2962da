/*
 * Counts a view's draw calls without drawing: one per opaque or transparent entry, one per shadow
 * caster when shadows are on, and one each for the sky and for all blob shadows together. Screen
 * sizes below 1 become 1.
 */
#include "engine/render/NullRenderBackend.h"

#include <algorithm>

namespace engine {

NullRenderBackend::NullRenderBackend(int screenWidth, int screenHeight)
    : width_(std::max(1, screenWidth)), height_(std::max(1, screenHeight)) {}

void NullRenderBackend::SetScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

int NullRenderBackend::DrawView(const ViewQueue& queue, const FrameInfo& frame) {
    int calls = static_cast<int>(queue.opaque.size() + queue.transparent.size());
    if (!queue.blobShadows.models.empty()) ++calls;
    if (queue.view.clearFlags == CameraClearFlags::Sky) ++calls;
    if (frame.lighting.shadows) calls += static_cast<int>(queue.shadowCasters.size());
    return calls;
}

}  // namespace engine
