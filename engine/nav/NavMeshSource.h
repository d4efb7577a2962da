#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// What a piece of static geometry means to the navigation mesh.
enum class NavMeshArea {
    // Ground, sidewalks, roads: its upward faces become walkable where the slope allows.
    Walkable,
    // Buildings and other blockers: nothing on or inside it is walkable, and its footprint (the
    // convex hull of its outline seen from above) is carved out of the mesh below it.
    Obstacle,
};

enum class NavMeshShape { Box, Mesh };

// Marks static geometry of a scene object for the navigation mesh. Scene builders add one next
// to the object's collider. The geometry is read in the object's local space and placed with its
// world transform when the mesh is built (NavMesh::BuildNow); moving the object later changes
// nothing until the next build. Only sources on objects active in the hierarchy count.
class NavMeshSource final : public Component {
public:
    NavMeshSource() = default;
    bool IsBuiltIn() const override { return true; }

    NavMeshArea area = NavMeshArea::Walkable;
    NavMeshShape shape = NavMeshShape::Box;
    // Box: centre and full size, metres, in the object's local space.
    Vector3 center{0.0f};
    Vector3 size{1.0f};
    // Mesh: local-space vertices and three indices per triangle. Winding does not matter: a
    // triangle of a walkable source is walkable when its slope allows, whichever way it faces.
    std::vector<Vector3> vertices;
    std::vector<int> indices;

    void SetBox(const Vector3& boxCenter, const Vector3& boxSize) {
        shape = NavMeshShape::Box;
        center = boxCenter;
        size = boxSize;
    }
    void SetMesh(std::vector<Vector3> meshVertices, std::vector<int> meshIndices) {
        shape = NavMeshShape::Mesh;
        vertices = std::move(meshVertices);
        indices = std::move(meshIndices);
    }

    // Appends the source's triangles in world space: vertices as x, y, z floats, three indices
    // per triangle into `outVertices` (offset by what it already held). Mesh indices outside the
    // vertex list drop their triangle (logged).
    void AppendWorldTriangles(std::vector<float>& outVertices, std::vector<int>& outIndices) const;
};

}  // namespace engine
