#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// Static triangle geometry (ground, terrain, building shells). Always static: under a
// RigidBody it stays out of the body (logged once) and only follows its Transform.
class MeshCollider final : public Collider {
public:
    // Vertices in local units; three indices per triangle, counter-clockwise seen from the
    // front. A bad index list (not a multiple of three, an index past the vertices) is logged
    // and leaves the collider without a shape.
    void SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }

private:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;
    bool CanMoveWithBody() const override { return false; }

    std::vector<Vector3> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
