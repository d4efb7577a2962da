/*
 * Collects the scene's triangles, has them built into a Detour mesh, and answers nearest-point,
 * path and ray queries on it. BuildNow replaces the mesh and its query together, between a call
 * that makes the navigation system let go of the old mesh and one that tells it about the new
 * state. Point, path and ray queries go through FindNearest first; it fails while there is no
 * query object, which is why the later Detour calls use that object unchecked.
 */
#include "engine/nav/NavMesh.h"

#include <cfloat>
#include <type_traits>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavSystem.h"
#include "engine/platform/Log.h"

namespace engine {

// FindNearest hands references out as 32-bit values, and the builder splits 32 bits between salt,
// tile and polygon. A Detour configured for 64-bit references would break both.
static_assert(std::is_same_v<dtPolyRef, std::uint32_t>,
              "the engine stores Detour polygon references as 32-bit values");

namespace {
// Search nodes of the mesh's own query: enough for a path across a large city.
constexpr int kQueryNodes = 8192;
// Limits both the polygons of a route and the corners of the straight path. A longer route is cut
// off here and reported as Partial, since its last polygon is not the requested one.
constexpr int kMaxPathPolygons = 2048;

// Asks Exists() before Current(), so a mesh destroyed when no engine exists can still run
// Unregister.
NavSystem* RunningNavSystem() {
    return Engine::Exists() ? Engine::Current().GetSystem<NavSystem>() : nullptr;
}
}  // namespace

// Members are destroyed in reverse order, so the query goes before the mesh it points to.
struct NavMesh::Data {
    DetourNavMeshPtr mesh;
    DetourQueryPtr query;
    dtQueryFilter filter;
    NavBuildStats stats;
};

float NavMeshPath::Length() const {
    float length = 0.0f;
    // Starts at the second corner, so an empty or one-corner path has length 0. Corners at x = 0,
    // 3 and 5 on one line give 3 + 2 = 5.
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += Distance(corners[i - 1], corners[i]);
    return length;
}

NavMesh::NavMesh() : data_(std::make_unique<Data>()) {
    // A polygon needs the walk flag to be used by a query; the builder sets it on walkable areas
    // and gives the others 0.
    data_->filter.setIncludeFlags(kNavPolyWalk);
    data_->filter.setExcludeFlags(0);
}

NavMesh::~NavMesh() {
    Unregister();
}

void NavMesh::Awake() {
    if (NavSystem* system = RunningNavSystem()) {
        system->Register(*this);
        registered_ = true;
    }
}

void NavMesh::OnDestroy() {
    Unregister();
}

void NavMesh::Unregister() {
    if (!registered_) return;
    // Cleared before the call, so the destructor does nothing when OnDestroy has already
    // unregistered the mesh.
    registered_ = false;
    if (NavSystem* system = RunningNavSystem()) system->Unregister(*this);
}

bool NavMesh::BuildNow() {
    NavBuildInput input;
    std::vector<NavMeshSource*> sources;
    GetSceneObject().GetScene()->ForEachObject([&](SceneObject& object) {
        if (!object.ActiveInHierarchy()) return;
        sources.clear();
        object.GetComponents(sources);
        for (const NavMeshSource* source : sources) {
            // These two sizes mark where this source's data begins, so the walkable flags and the
            // footprint below cover its own triangles and vertices only.
            const std::size_t firstVertex = input.vertices.size();
            const std::size_t firstIndex = input.triangles.size();
            source->AppendWorldTriangles(input.vertices, input.triangles);
            const bool walkable = source->area == NavMeshArea::Walkable;
            // Keeps one flag per triangle, parallel to the index list: 36 new indices add 12
            // flags.
            input.walkable.insert(input.walkable.end(), (input.triangles.size() - firstIndex) / 3,
                                  walkable);
            // An obstacle takes part twice: its triangles are rasterised as unwalkable, and its
            // footprint later clears the floor inside it.
            if (!walkable) {
                input.AddObstacleFootprint(
                    input.vertices.data() + firstVertex,
                    static_cast<int>((input.vertices.size() - firstVertex) / 3));
            }
        }
    });

    // Agents hold on to the old Detour mesh until the navigation system lets go of it.
    NavSystem* system = registered_ ? RunningNavSystem() : nullptr;
    if (system) system->ReleaseCrowdOf(*this);
    data_->query.reset();
    data_->mesh.reset();
    // Raised even if the build below fails, because the old mesh is already gone.
    ++generation_;

    data_->mesh = BuildDetourNavMesh(input, settings, data_->stats);
    const std::string& sceneName = GetSceneObject().GetScene()->Name();
    if (data_->mesh) {
        data_->query.reset(dtAllocNavMeshQuery());
        // A mesh whose query cannot be set up is dropped again, so IsBuilt() also means that
        // queries can run.
        if (!data_->query || dtStatusFailed(data_->query->init(data_->mesh.get(), kQueryNodes))) {
            Log::Error("nav mesh of scene '{}': Detour could not make a query", sceneName);
            data_->query.reset();
            data_->mesh.reset();
        }
    }
    if (data_->mesh) {
        Log::Info(
            "nav mesh of scene '{}' built: {} polygons in {} tiles from {} triangles, "
            "{:.1f} ms",
            sceneName, data_->stats.polygons, data_->stats.tiles, input.triangles.size() / 3,
            data_->stats.milliseconds);
    } else {
        Log::Error("nav mesh of scene '{}' was not built; agents there have no mesh", sceneName);
    }
    // Runs after a failed build too, so every ReleaseCrowdOf above is followed by word of how the
    // build ended.
    if (system) system->MeshRebuilt();
    return data_->mesh != nullptr;
}

bool NavMesh::IsBuilt() const {
    return data_->mesh != nullptr;
}
int NavMesh::PolygonCount() const {
    // A build that fails while tiles are being added leaves partial counts in the stats, so they
    // are used only while a mesh exists.
    return IsBuilt() ? data_->stats.polygons : 0;
}
int NavMesh::TileCount() const {
    return IsBuilt() ? data_->stats.tiles : 0;
}
double NavMesh::BuildMilliseconds() const {
    return data_->stats.milliseconds;
}
std::uint32_t NavMesh::Generation() const {
    return generation_;
}
dtNavMesh* NavMesh::DetourMesh() const {
    return data_->mesh.get();
}
const dtNavMeshQuery* NavMesh::DetourQuery() const {
    return data_->query.get();
}
const dtQueryFilter* NavMesh::DetourFilter() const {
    return &data_->filter;
}

bool NavMesh::FindNearest(const Vector3& point, const Vector3& halfExtents, Vector3& onMesh,
                          std::uint32_t& polygon) const {
    polygon = 0;
    if (!data_->query) return false;
    float nearest[3];
    dtPolyRef ref = 0;
    // Detour reads each point as three floats in a row, so Vector3 must keep x, y and z adjacent
    // and in that order.
    const dtStatus status =
        data_->query->findNearestPoly(&point.x, &halfExtents.x, &data_->filter, &ref, nearest);
    // Detour reports success with reference 0 when the box holds no polygon, so the status alone
    // is not enough.
    if (dtStatusFailed(status) || ref == 0) return false;
    onMesh = {nearest[0], nearest[1], nearest[2]};
    polygon = ref;
    return true;
}

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) const {
    hit = {};
    if (maxDistance < 0.0f) return false;
    Vector3 found;
    std::uint32_t polygon = 0;
    if (!FindNearest(point, Vector3(maxDistance), found, polygon)) return false;
    const float distance = Distance(point, found);
    // The search box reaches farther at its corners than `maxDistance`. With a limit of 2, a point
    // offset by (1.5, 0, 1.5) is inside the box but about 2.12 away, and is refused.
    if (distance > maxDistance) return false;
    hit = {found, distance, true};
    return true;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const {
    // Reset first and filled only at the end, so every false return leaves an empty path marked
    // Invalid.
    path = {};
    Vector3 start, end;
    std::uint32_t startRef = 0, endRef = 0;
    if (!FindNearest(from, kEndSearchHalfExtents, start, startRef) ||
        !FindNearest(to, kEndSearchHalfExtents, end, endRef)) {
        return false;
    }
    std::vector<dtPolyRef> polys(kMaxPathPolygons);
    int count = 0;
    const dtStatus status = data_->query->findPath(
        startRef, endRef, &start.x, &end.x, &data_->filter, polys.data(), &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return false;
    // When the goal cannot be reached, Detour still succeeds with a route to the nearest polygon
    // it found. Comparing the last polygon with the goal's shows this.
    const bool partial = polys[static_cast<std::size_t>(count - 1)] != endRef;
    if (partial) {
        float closest[3];
        if (dtStatusFailed(data_->query->closestPointOnPoly(
                polys[static_cast<std::size_t>(count - 1)], &end.x, closest, nullptr))) {
            return false;
        }
        // The path now ends on the last polygon reached instead of at the unreachable goal.
        end = {closest[0], closest[1], closest[2]};
    }
    std::vector<float> points(static_cast<std::size_t>(kMaxPathPolygons) * 3);
    int pointCount = 0;
    if (dtStatusFailed(data_->query->findStraightPath(&start.x, &end.x, polys.data(), count,
                                                      points.data(), nullptr, nullptr, &pointCount,
                                                      kMaxPathPolygons))) {
        return false;
    }
    path.corners.reserve(static_cast<std::size_t>(pointCount));
    for (int i = 0; i < pointCount; ++i) {
        path.corners.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
    }
    path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return true;
}

bool NavMesh::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) const {
    hit = {};
    Vector3 start;
    std::uint32_t startRef = 0;
    if (!FindNearest(from, kEndSearchHalfExtents, start, startRef)) return false;
    float t = 0.0f;
    float normal[3];
    int visited = 0;
    if (dtStatusFailed(data_->query->raycast(startRef, &start.x, &to.x, &data_->filter, &t, normal,
                                             nullptr, &visited, 0))) {
        return false;
    }
    // Detour sets `t` to FLT_MAX when no edge stops the ray. Otherwise `t` is the fraction of the
    // way covered: from x = 0 towards x = 10, 0.25 stops at 2.5.
    if (t == FLT_MAX) {
        hit = {to, Distance(start, to), false};
        return false;
    }
    const Vector3 stop = start + (to - start) * t;
    hit = {stop, Distance(start, stop), true};
    return true;
}

std::vector<Vector3> NavMesh::DebugTriangles() const {
    std::vector<Vector3> out;
    const dtNavMesh* mesh = data_->mesh.get();
    if (!mesh) return out;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        // Detour keeps a fixed array of tile slots, and a slot without a header is empty.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections are links between two points and have no surface to draw.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            const dtPolyDetail& detail = tile->detailMeshes[p];
            for (int j = 0; j < detail.triCount; ++j) {
                // Each detail triangle takes four bytes: three corner indices, then edge flags
                // that are not needed here.
                const unsigned char* tri = &tile->detailTris[(detail.triBase + j) * 4];
                for (int k = 0; k < 3; ++k) {
                    const float* v =
                        tri[k] < poly.vertCount
                            ? &tile->verts[poly.verts[tri[k]] * 3]
                            : &tile->detailVerts[(detail.vertBase + tri[k] - poly.vertCount) * 3];
                    out.emplace_back(v[0], v[1], v[2]);
                }
            }
        }
    }
    return out;
}

NavMesh* NavMesh::Active() {
    NavSystem* system = RunningNavSystem();
    return system ? system->ActiveMesh() : nullptr;
}

}  // namespace engine
