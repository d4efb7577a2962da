#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

struct NavMeshHit {
    Vector3 position{0.0f};  // the point found on the mesh (or where a ray stopped)
    float distance = 0.0f;   // metres from the query point (along the ray for Raycast)
    bool hit = false;
};

enum class NavMeshPathStatus {
    Complete,  // reaches the requested end
    Partial,   // ends at the reachable point nearest to it
    Invalid,   // no path: an end is off the mesh, or there is no mesh
};

struct NavMeshPath {
    // The straight path: start, the turning points, end. Empty when Invalid.
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    float Length() const;
};

// The navigation mesh of one scene: a component on a scene object of that scene (one per scene;
// the navigation system drives agents on the mesh of the active scene).
//
// The mesh is built from the NavMeshSources of its own scene that sit on objects active in the
// hierarchy when BuildNow runs. Scene builders add the mesh object, set `settings`, add the
// geometry, then call BuildNow() as their last step (it may run while the scene is still being
// built). Calling it again rebuilds from the geometry as it is then; agents on the mesh are put
// back at their positions and keep their destinations. A failed build (logged) leaves no mesh.
//
// Queries are read-only and cheap (a few microseconds); they all answer "nothing" while no
// mesh is built.
class NavMesh final : public Component {
public:
    NavMesh();
    ~NavMesh() override;
    bool IsBuiltIn() const override { return true; }

    NavMeshSettings settings;

    // Builds from the scene's sources with `settings`; logs the build time and polygon count.
    // Returns whether a mesh was built.
    bool BuildNow();
    bool Build(const NavMeshSettings& newSettings) {
        settings = newSettings;
        return BuildNow();
    }
    bool IsBuilt() const;
    int PolygonCount() const;
    int TileCount() const;
    // Real milliseconds the last build took.
    double BuildMilliseconds() const;
    // Changes on every build, so users of the Detour mesh can tell it was replaced.
    std::uint32_t Generation() const;

    // The point of the mesh nearest to `point` within `maxDistance` metres (3D distance).
    bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) const;
    // The shortest walk from `from` to `to`. Both ends are moved onto the mesh if it lies within
    // kEndSearchHalfExtents of them; returns false (Invalid) otherwise. A `to` that cannot be
    // reached gives a Partial path to the nearest reachable point (and true).
    bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const;
    // Walks a straight line over the mesh surface from `from` (snapped like a path end) towards
    // `to`. Returns true when a mesh edge stops it first; `hit` then holds where. Returns false
    // when the line stays on the mesh (hit.position is then the end) or `from` is off the mesh.
    bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) const;

    // The mesh's surface as triangles (three corners each), for debug drawing and checks.
    std::vector<Vector3> DebugTriangles() const;

    // How far around a point path ends and raycast starts are looked for on the mesh.
    static constexpr Vector3 kEndSearchHalfExtents{2.0f, 4.0f, 2.0f};

    // The nearest mesh point inside the box of `halfExtents` around `point`, with its polygon.
    bool FindNearest(const Vector3& point, const Vector3& halfExtents, Vector3& onMesh,
                     std::uint32_t& polygon) const;

    // The mesh of the active scene, as the navigation system sees it; null when there is none
    // (or no navigation system runs).
    static NavMesh* Active();

    // For the navigation system: Detour's view of the mesh (null while none is built).
    dtNavMesh* DetourMesh() const;
    const dtNavMeshQuery* DetourQuery() const;
    const dtQueryFilter* DetourFilter() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Data;
    void Unregister();
    std::unique_ptr<Data> data_;
    std::uint32_t generation_ = 0;
    bool registered_ = false;
};

}  // namespace engine
