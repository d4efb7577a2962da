#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/GpuResource.h"

namespace engine {

// A named change of a mesh's shape: per-vertex offsets of position (and optionally normal), in
// the mesh's local units. A skinned mesh renderer adds weight/100 of them to the base mesh.
struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaPositions;
    std::vector<Vector3> deltaNormals;  // empty, or one per vertex
};

// A part of the index list drawn with one material.
struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

// Triangle geometry: vertices with optional normals, texture coordinates and colours, a
// triangle list split into submeshes, and blend shapes. Front faces wind clockwise seen from
// outside; a face's outward normal is cross(b - a, c - a). Shared between renderers through
// std::shared_ptr; every change bumps Version() so backends upload again.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}
    // A copy has its own data and no device resources.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Replaces the vertex positions. Other vertex streams that no longer match in length are
    // dropped; the bounds are recalculated.
    void SetPositions(std::vector<Vector3> positions);
    // Each of these must be empty or as long as the positions (else logged and ignored).
    void SetNormals(std::vector<Vector3> normals);
    void SetUVs(std::vector<Vector2> uvs);
    void SetColors(std::vector<Color> colors);
    // One submesh over every index. Indices must be < VertexCount() (else logged and ignored).
    void SetIndices(std::vector<std::uint32_t> indices);
    void SetIndices(std::vector<std::uint32_t> indices, std::vector<SubMesh> subMeshes);

    // Normals from the triangles, averaged at shared vertices.
    void RecalculateNormals();
    void RecalculateBounds();

    // `deltaPositions` (and `deltaNormals` unless empty) must have one entry per vertex;
    // returns the new shape's index, or -1 (logged) when the lengths do not match.
    int AddBlendShape(std::string name, std::vector<Vector3> deltaPositions,
                      std::vector<Vector3> deltaNormals = {});
    int BlendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
    const BlendShape& GetBlendShape(int index) const { return blendShapes_.at(index); }
    // -1 when no shape has that name.
    int BlendShapeIndex(std::string_view name) const;

    std::size_t VertexCount() const { return positions_.size(); }
    std::size_t TriangleCount() const { return indices_.size() / 3; }
    const std::vector<Vector3>& Positions() const { return positions_; }
    const std::vector<Vector3>& Normals() const { return normals_; }
    const std::vector<Vector2>& UVs() const { return uvs_; }
    const std::vector<Color>& Colors() const { return colors_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }
    const Bounds& GetBounds() const { return bounds_; }

    std::uint64_t Version() const { return version_; }
    GpuSlot& Gpu() const { return gpu_; }

private:
    friend class SkinnedMeshRenderer;
    // Blending writes positions and normals in place, keeping everything else.
    void OverwriteShape(std::span<const Vector3> positions, std::span<const Vector3> normals);
    void Touch();

    std::string name_;
    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    std::vector<BlendShape> blendShapes_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
    mutable GpuSlot gpu_;
};

}  // namespace engine
