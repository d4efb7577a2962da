/*
 * Grows four vertex streams in step with one index list, then copies them into a new Mesh. Indices
 * are stored unchecked; the mesh tests them in Build. Submeshes are kept as start offsets alone,
 * each ending where the next begins. Build changes nothing here, so more can be added and built
 * again.
 */
#include "engine/render/MeshBuilder.h"

namespace engine {

std::uint32_t MeshBuilder::AddVertex(const Vector3& position, const Vector3& normal,
                                     const Vector2& uv, const Color& color) {
    positions_.push_back(position);
    normals_.push_back(normal);
    uvs_.push_back(uv);
    colors_.push_back(color);
    return static_cast<std::uint32_t>(positions_.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                          const Color& color) {
    // One normal serves all four corners, so d should lie in the plane of the others. For a =
    // (0,0,0), b = (0,1,0), c = (1,1,0) it is (0,0,-1).
    const Vector3 n = Normalized(glm::cross(b - a, c - a));
    const std::uint32_t i0 = AddVertex(a, n, {0, 0}, color);
    const std::uint32_t i1 = AddVertex(b, n, {0, 1}, color);
    const std::uint32_t i2 = AddVertex(c, n, {1, 1}, color);
    const std::uint32_t i3 = AddVertex(d, n, {1, 0}, color);
    AddTriangle(i0, i1, i2);
    AddTriangle(i0, i2, i3);
}

void MeshBuilder::AddMesh(const Mesh& mesh, const Matrix4& transform, const Color& tint) {
    // Taken before any vertex is added: with 10 vertices present, the mesh's index 2 becomes 12.
    const auto base = static_cast<std::uint32_t>(positions_.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale, so
    // the transform must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
        Vector3 p = Vector3(transform * Vector4(mesh.Positions()[i], 1.0f));
        Vector3 n =
            mesh.Normals().empty() ? Vec3::Up : Normalized(normalMatrix * mesh.Normals()[i]);
        Vector2 uv = mesh.UVs().empty() ? Vector2(0.0f) : mesh.UVs()[i];
        Color c = mesh.Colors().empty() ? Color::White() : mesh.Colors()[i];
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        AddVertex(p, n, uv, c);
    }
    // The mesh's own submesh splits are not carried over; its triangles all join the current
    // submesh.
    for (std::uint32_t index : mesh.Indices())
        indices_.push_back(base + index);
}

void MeshBuilder::BeginSubMesh() {
    // Does nothing while the current submesh is empty, so repeated calls do not stack up. The list
    // begins with a 0, so back() is valid from the start.
    if (subMeshStarts_.back() != indices_.size())
        subMeshStarts_.push_back(static_cast<std::uint32_t>(indices_.size()));
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetPositions(positions_);
    mesh->SetNormals(normals_);
    mesh->SetUVs(uvs_);
    mesh->SetColors(colors_);
    std::vector<SubMesh> subMeshes;
    for (std::size_t i = 0; i < subMeshStarts_.size(); ++i) {
        const std::uint32_t end = i + 1 < subMeshStarts_.size()
                                      ? subMeshStarts_[i + 1]
                                      : static_cast<std::uint32_t>(indices_.size());
        // Starts 0 and 6 with 9 indices give submeshes {0, 6} and {6, 3}.
        subMeshes.push_back({subMeshStarts_[i], end - subMeshStarts_[i]});
    }
    mesh->SetIndices(indices_, std::move(subMeshes));
    return mesh;
}

}  // namespace engine
