/*
 * Mixes a mesh's blend shapes into a private copy on the CPU. SetBlendShapeWeight only stores a
 * weight and marks the result stale; BakedMesh, asked for at draw time, decides whether the shared
 * mesh will do, the last blend still holds, or Blend has to run. The blend is remembered together
 * with the mesh and the version it came from, so an edit to the shared mesh is noticed as well as
 * a changed weight.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= BlendShapeCount()) {
        Log::Warning("'{}': blend shape {} does not exist (the mesh has {}); weight ignored",
                     Name(), index, BlendShapeCount());
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    // The list grows only as far as the highest index set; the gap is filled with 0, the same
    // value GetBlendShapeWeight gives past the end.
    if (weights_.size() <= i) weights_.resize(i + 1, 0.0f);
    if (weights_[i] == weight) return;
    weights_[i] = weight;
    weightsChanged_ = true;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= weights_.size()) return 0.0f;
    return weights_[static_cast<std::size_t>(index)];
}

const Mesh* SkinnedMeshRenderer::BakedMesh() {
    if (!sharedMesh) return nullptr;
    const bool anyWeight =
        std::any_of(weights_.begin(), weights_.end(), [](float w) { return w != 0.0f; });
    if (!anyWeight) return sharedMesh.get();
    // The weak pointer does not keep a replaced mesh alive, and once that mesh is gone it locks to
    // null, so a new mesh at the same address cannot pass for the old one.
    if (weightsChanged_ || !baked_ || bakedFrom_.lock() != sharedMesh ||
        bakedFromVersion_ != sharedMesh->Version()) {
        Blend();
    }
    return baked_.get();
}

void SkinnedMeshRenderer::Blend() {
    const Mesh& base = *sharedMesh;
    // A new or changed base mesh: start again from a full copy (indices, uvs, colours).
    if (!baked_ || bakedFrom_.lock() != sharedMesh || bakedFromVersion_ != base.Version())
        baked_ = std::make_unique<Mesh>(base);
    // Always starts from the base mesh, not the last blend, so deltas never pile up from one call
    // to the next.
    std::vector<Vector3> positions = base.Positions();
    std::vector<Vector3> normals = base.Normals();
    bool normalsMoved = false;
    // Weights outlive a change of sharedMesh, so there may be more of them than the new mesh has
    // shapes.
    const std::size_t shapes = std::min<std::size_t>(weights_.size(), base.BlendShapeCount());
    for (std::size_t s = 0; s < shapes; ++s) {
        const float w = weights_[s] / 100.0f;
        if (w == 0.0f) continue;
        const BlendShape& shape = base.GetBlendShape(static_cast<int>(s));
        for (std::size_t v = 0; v < positions.size(); ++v)
            positions[v] += shape.deltaPositions[v] * w;
        if (!shape.deltaNormals.empty() && !normals.empty()) {
            for (std::size_t v = 0; v < normals.size(); ++v)
                normals[v] += shape.deltaNormals[v] * w;
            normalsMoved = true;
        }
    }
    // Adding deltas changes the length of a normal, so they are brought back to unit length once,
    // after the last shape.
    if (normalsMoved) {
        for (Vector3& n : normals)
            n = Normalized(n);
    }
    baked_->OverwriteShape(positions, normals);
    bakedFrom_ = sharedMesh;
    bakedFromVersion_ = base.Version();
    weightsChanged_ = false;
}

}  // namespace engine
