/*
 * Keeps a triangle mesh's vertex streams, index list, submeshes and blend shapes matched in length
 * as they are replaced. Positions set the vertex count, so they go in first: the other setters
 * check against it, and a rejected call leaves the mesh as it was. Replacing vertex data or
 * indices ends in Touch, whose version number tells a backend that its last upload is stale.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

// gpu_ is left out, so the copy starts with an empty slot whose uploadedVersion is 0. The copied
// version is at least 1, so the two differ and the copy counts as not yet uploaded.
Mesh::Mesh(const Mesh& other)
    : name_(other.name_),
      positions_(other.positions_),
      normals_(other.normals_),
      uvs_(other.uvs_),
      colors_(other.colors_),
      indices_(other.indices_),
      subMeshes_(other.subMeshes_),
      blendShapes_(other.blendShapes_),
      bounds_(other.bounds_),
      version_(other.version_) {}

void Mesh::Touch() {
    ++version_;
}

void Mesh::SetPositions(std::vector<Vector3> positions) {
    positions_ = std::move(positions);
    const std::size_t n = positions_.size();
    // Only lengths are compared: with an unchanged vertex count the old normals stay, and
    // RecalculateNormals is needed if the shape changed.
    if (normals_.size() != n) normals_.clear();
    if (uvs_.size() != n) uvs_.clear();
    if (colors_.size() != n) colors_.clear();
    std::erase_if(blendShapes_, [n](const BlendShape& s) { return s.deltaPositions.size() != n; });
    // One index out of range drops the whole triangle list. Going from 4 vertices to 3 with
    // indices 0 1 2 0 2 3 clears it, since 3 >= 3; adding vertices keeps it.
    if (std::any_of(indices_.begin(), indices_.end(), [n](std::uint32_t i) { return i >= n; })) {
        indices_.clear();
        subMeshes_.clear();
    }
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!normals.empty() && normals.size() != positions_.size()) {
        Log::Warning("mesh '{}': {} normals for {} vertices; ignored", name_, normals.size(),
                     positions_.size());
        return;
    }
    normals_ = std::move(normals);
    Touch();
}

void Mesh::SetUVs(std::vector<Vector2> uvs) {
    if (!uvs.empty() && uvs.size() != positions_.size()) {
        Log::Warning("mesh '{}': {} uvs for {} vertices; ignored", name_, uvs.size(),
                     positions_.size());
        return;
    }
    uvs_ = std::move(uvs);
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (!colors.empty() && colors.size() != positions_.size()) {
        Log::Warning("mesh '{}': {} colours for {} vertices; ignored", name_, colors.size(),
                     positions_.size());
        return;
    }
    colors_ = std::move(colors);
    Touch();
}

void Mesh::SetIndices(std::vector<std::uint32_t> indices) {
    // Read before the move below, after which the vector's size can no longer be relied on.
    const auto count = static_cast<std::uint32_t>(indices.size());
    SetIndices(std::move(indices), {SubMesh{0, count}});
}

void Mesh::SetIndices(std::vector<std::uint32_t> indices, std::vector<SubMesh> subMeshes) {
    const std::size_t n = positions_.size();
    if (indices.size() % 3 != 0 ||
        std::any_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i >= n; })) {
        Log::Warning("mesh '{}': {} indices are not triangles over {} vertices; ignored", name_,
                     indices.size(), n);
        return;
    }
    for (const SubMesh& s : subMeshes) {
        if (s.indexStart + s.indexCount > indices.size() || s.indexCount % 3 != 0) {
            Log::Warning("mesh '{}': a submesh runs past the {} indices; ignored", name_,
                         indices.size());
            return;
        }
    }
    indices_ = std::move(indices);
    subMeshes_ = std::move(subMeshes);
    Touch();
}

// Sums each triangle's cross product into its three corners, then normalises the sums. A right
// triangle with legs of 2 adds a vector of length 4, one with legs of 1 a vector of length 1. A
// vertex in no triangle reaches Normalized as zero.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(positions_.size(), Vector3(0.0f));
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const std::uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        // Not normalised: larger faces weigh more at a shared vertex.
        Vector3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals)
        n = Normalized(n);
    normals_ = std::move(normals);
    Touch();
}

void Mesh::RecalculateBounds() {
    // Must return before front(), which is undefined on an empty vector.
    if (positions_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vector3 lo = positions_.front(), hi = positions_.front();
    for (const Vector3& p : positions_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

int Mesh::AddBlendShape(std::string name, std::vector<Vector3> deltaPositions,
                        std::vector<Vector3> deltaNormals) {
    if (deltaPositions.size() != positions_.size() ||
        (!deltaNormals.empty() && deltaNormals.size() != positions_.size())) {
        Log::Warning("mesh '{}': blend shape '{}' does not have one delta per vertex; ignored",
                     name_, name);
        return -1;
    }
    blendShapes_.push_back({std::move(name), std::move(deltaPositions), std::move(deltaNormals)});
    return BlendShapeCount() - 1;
}

// AddBlendShape accepts duplicate names; the shape added first is the one found here.
int Mesh::BlendShapeIndex(std::string_view name) const {
    for (std::size_t i = 0; i < blendShapes_.size(); ++i) {
        if (blendShapes_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Unlike SetPositions, this neither drops other streams nor rechecks indices, so the caller must
// pass as many positions as the mesh already has. Normals of a different length are skipped and
// the old ones stay. The spans must not point into this mesh's own vectors, as assign does not
// allow that.
void Mesh::OverwriteShape(std::span<const Vector3> positions, std::span<const Vector3> normals) {
    positions_.assign(positions.begin(), positions.end());
    if (normals.size() == positions.size()) normals_.assign(normals.begin(), normals.end());
    RecalculateBounds();
    Touch();
}

}  // namespace engine
