#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// Collects vertices and triangles, then makes a Mesh. Triangles wind clockwise seen from the
// side their normal points to (see Mesh). Every vertex gets a normal, a uv and a colour.
class MeshBuilder {
public:
    // Returns the new vertex's index.
    std::uint32_t AddVertex(const Vector3& position, const Vector3& normal,
                            const Vector2& uv = Vector2(0.0f), const Color& color = Color::White());
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // A flat quad a-b-c-d in clockwise order seen from the front, uvs (0,0) (0,1) (1,1) (1,0).
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                 const Color& color = Color::White());
    // Appends every triangle of `mesh` moved by `transform` (normals follow its rotation), its
    // colours multiplied by `tint`.
    void AddMesh(const Mesh& mesh, const Matrix4& transform = Matrix4(1.0f),
                 const Color& tint = Color::White());
    // Starts a new submesh: the triangles added from now on are drawn with the next material.
    void BeginSubMesh();

    std::size_t VertexCount() const { return positions_.size(); }
    std::shared_ptr<Mesh> Build(std::string name) const;

private:
    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> indices_;
    std::vector<std::uint32_t> subMeshStarts_{0};
};

}  // namespace engine
