#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderQueue.h"

namespace vantry::test {

// A device that draws nothing but keeps what the last camera handed it: where each batch of
// one mesh was to be drawn, and the blob shadows.
class RecordingBackend final : public engine::RenderBackend {
public:
    // Scene data: the mesh whose first instance's position is kept in `drawnAt`, a frame each.
    const engine::Mesh* watched = nullptr;
    std::vector<engine::Vector3> drawnAt;
    std::vector<engine::Matrix4> blobs;
    // The last view's opaque batches (mesh, instances) and transparent items (mesh, depth), in
    // the order handed over.
    std::vector<std::pair<const engine::Mesh*, std::size_t>> batches;
    std::vector<std::pair<const engine::Mesh*, float>> transparent;

    std::string_view Name() const override { return "recording"; }
    int ScreenWidth() const override { return 320; }
    int ScreenHeight() const override { return 240; }
    void BeginFrame(const engine::FrameInfo&) override {}
    int DrawView(const engine::ViewQueue& queue, const engine::FrameInfo&) override {
        for (const engine::DrawBatch& b : queue.opaque) {
            if (b.mesh == watched && !b.models.empty()) drawnAt.emplace_back(b.models[0][3]);
        }
        blobs = queue.blobShadows.models;
        batches.clear();
        for (const engine::DrawBatch& b : queue.opaque)
            batches.emplace_back(b.mesh, b.models.size());
        transparent.clear();
        for (const engine::SortedDraw& d : queue.transparent)
            transparent.emplace_back(d.mesh, d.viewDepth);
        return static_cast<int>(queue.opaque.size());
    }
    void EndFrame(bool) override {}
    bool ReadScreen(engine::PixelImage&) override { return false; }
    bool ReadTexture(const engine::RenderTexture&, engine::PixelImage&) override { return false; }
};

}  // namespace vantry::test
