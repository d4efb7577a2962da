/*
 * Stores an indexed triangle list and turns it into a static Bullet mesh shape. The list is
 * checked when the shape is created, not when it is set, so bad data is kept but yields no shape.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/platform/Log.h"

namespace engine {

namespace {
// A triangle-mesh shape that owns its triangles (Bullet's shape only borrows them).
class OwnedTriangleMeshShape final : public btBvhTriangleMeshShape {
public:
    // The base is initialised before mesh_, so it reads the raw pointer while the parameter still
    // owns the triangles; ownership moves afterwards and the address stays the same.
    explicit OwnedTriangleMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};
}  // namespace

// There is no comparison with the old data, so each call asks for a new shape even if the mesh is
// the same.
void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
    if (indices_.empty() || indices_.size() % 3 != 0) {
        Log::Warning("mesh collider of '{}' has {} indices, not whole triangles; it has no shape",
                     Name(), indices_.size());
        return nullptr;
    }
    // All indices are checked before any vertex is read, as the loop below indexes without bounds
    // checks.
    for (std::uint32_t index : indices_) {
        if (index >= vertices_.size()) {
            Log::Warning("mesh collider of '{}' names vertex {} of {}; it has no shape", Name(),
                         index, vertices_.size());
            return nullptr;
        }
    }
    // 32-bit indices and three-component vertices. The scale is baked into the copied triangles,
    // so another scale needs a new shape.
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    for (std::size_t i = 0; i < indices_.size(); i += 3) {
        const Vector3 a = vertices_[indices_[i]] * scale;
        const Vector3 b = vertices_[indices_[i + 1]] * scale;
        const Vector3 c = vertices_[indices_[i + 2]] * scale;
        mesh->addTriangle(btVector3(a.x, a.y, a.z), btVector3(b.x, b.y, b.z),
                          btVector3(c.x, c.y, c.z));
    }
    return std::make_unique<OwnedTriangleMeshShape>(std::move(mesh));
}

// Zero volume gives the mesh no weight in a centre of mass, in line with it never moving with a
// body.
float MeshCollider::Volume(const Vector3&) const {
    return 0.0f;
}

}  // namespace engine
