#pragma once

#include <string_view>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace vantry::test {

// A device that draws nothing but keeps what the last camera handed it: where each batch of
// one mesh was to be drawn, and the blob shadows.
class RecordingBackend final : public engine::RenderBackend {
public:
    // Scene data: the mesh whose first instance's position is kept in `drawnAt`, a frame each.
    const engine::Mesh* watched = nullptr;
    std::vector<engine::Vector3> drawnAt;
    std::vector<engine::Matrix4> blobs;

    std::string_view Name() const override { return "recording"; }
    int ScreenWidth() const override { return 320; }
    int ScreenHeight() const override { return 240; }
    void BeginFrame(const engine::FrameInfo&) override {}
    int DrawView(const engine::ViewQueue& queue, const engine::FrameInfo&) override {
        for (const engine::DrawBatch& b : queue.opaque) {
            if (b.mesh == watched && !b.models.empty()) drawnAt.emplace_back(b.models[0][3]);
        }
        blobs = queue.blobShadows.models;
        return static_cast<int>(queue.opaque.size());
    }
    void EndFrame(bool) override {}
    bool ReadScreen(engine::PixelImage&) override { return false; }
    bool ReadTexture(const engine::RenderTexture&, engine::PixelImage&) override { return false; }
};

}  // namespace vantry::test
