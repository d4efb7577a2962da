#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws `sharedMesh` changed by its blend shapes. Each weight is a percentage: 0 leaves the
// shape out, 100 adds its whole deltas; values outside 0..100 extrapolate. Blending runs on the
// CPU into a mesh of this renderer's own, only when a weight or the mesh changed since the
// last blend. With every weight 0 the shared mesh is drawn as it is.
class SkinnedMeshRenderer final : public Renderer {
public:
    // Scene data.
    std::shared_ptr<Mesh> sharedMesh;

    int BlendShapeCount() const { return sharedMesh ? sharedMesh->BlendShapeCount() : 0; }
    // An index outside 0..BlendShapeCount()-1 is logged and ignored.
    void SetBlendShapeWeight(int index, float weight);
    // 0 for an index that was never set or is out of range.
    float GetBlendShapeWeight(int index) const;

    // The blended geometry as it will be drawn.
    const Mesh* BakedMesh();

    RendererKind Kind() const override { return RendererKind::SkinnedMesh; }
    const Mesh* RenderMesh() override { return BakedMesh(); }
    Bounds WorldBounds() override { return CachedWorldBounds(BakedMesh()); }

private:
    void Blend();

    std::vector<float> weights_;
    std::unique_ptr<Mesh> baked_;
    std::weak_ptr<const Mesh> bakedFrom_;
    std::uint64_t bakedFromVersion_ = 0;
    bool weightsChanged_ = true;
};

}  // namespace engine
