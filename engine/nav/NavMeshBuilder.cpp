/*
 * Turns loose triangles into a tiled Detour mesh: Recast voxelises each tile, removes the places
 * an agent cannot stand and outlines the rest as polygons, which Detour packs. BuildDetourNavMesh
 * checks the settings, sizes the tile grid and has Prepare work out bounds and areas once. Workers
 * then draw tile numbers from a shared counter, each with a TileBuilder of its own, and write only
 * to the slots they drew. Once they are joined, the calling thread adds the tiles to the mesh.
 * Obstacles must be in the input before the build starts, since workers read it without a lock.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// Tiles built at once at most: more threads gain little on a city-sized mesh.
constexpr int kMaxBuildThreads = 8;

// Recast reports problems through its context; we pass errors and warnings on to the log.
class RecastLog final : public rcContext {
public:
    RecastLog() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_PROGRESS) return;
        Log::Warning("nav mesh build: {}", std::string_view(msg, static_cast<std::size_t>(len)));
    }
};

// Recast objects must go back through Recast's own free functions. The overload is picked by
// pointer type, so one deleter serves all of them.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Recast 1.5 reports running out of spans with false; the older copy the web build carries
// returns nothing (it cannot fail that way).
template <class... Args>
bool RasterizeTriangles(Args&&... args) {
    // The return type is examined at compile time and the unused branch is dropped, so a void call
    // is never compiled as a bool result.
    if constexpr (std::is_void_v<decltype(rcRasterizeTriangles(args...))>) {
        rcRasterizeTriangles(std::forward<Args>(args)...);
        return true;
    } else {
        return rcRasterizeTriangles(std::forward<Args>(args)...);
    }
}

struct Bounds {
    float min[3] = {0, 0, 0};
    float max[3] = {0, 0, 0};
};

// Compares x and z only, and touching counts as overlap, so a triangle lying on the line between
// two tiles goes to both.
bool Overlaps2D(const Bounds& a, const float* bmin, const float* bmax) {
    return a.min[0] <= bmax[0] && a.max[0] >= bmin[0] && a.min[2] <= bmax[2] && a.max[2] >= bmin[2];
}

// The voxel grid and Recast's knobs for one tile, from our settings. The border lets erosion
// and region building see geometry just past the tile edge, so neighbouring tiles meet cleanly.
rcConfig MakeConfig(const NavMeshSettings& s, int tileCells) {
    rcConfig c;
    std::memset(&c, 0, sizeof(c));
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius are rounded up and climb is rounded down, so the voxel sizes err on the
    // cautious side. With cells 0.25 high, a climb of 0.6 becomes floor(2.4) = 2 cells, or 0.5.
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    // Recast wants this length in cells: with cells of 0.25, an edge may run 48 cells before it is
    // split.
    c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
    c.maxSimplificationError = 1.3f;
    // Both limits are areas in cells. Isolated regions below the first are removed, and regions
    // below the second are merged into a neighbour where possible.
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    c.tileSize = tileCells;
    c.borderSize = c.walkableRadius + 3;
    // The grid holds the border on both sides: a radius of 2 cells gives a border of 5, so a
    // 64-cell tile needs 64 + 10 = 74 cells.
    c.width = tileCells + 2 * c.borderSize;
    c.height = tileCells + 2 * c.borderSize;
    // A distance of 0 turns off height sampling inside polygons. Cells of 0.25 give 1.5, while
    // cells of 0.1 give 0.6, which is below 0.9 and becomes 0.
    c.detailSampleDist = c.cs * 6.0f < 0.9f ? 0.0f : c.cs * 6.0f;
    c.detailSampleMaxError = c.ch;
    return c;
}

// One built tile: Detour's allocation until the mesh takes it over.
struct TileData {
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;

    TileData() = default;
    // Not copyable, because two copies would free the same block.
    TileData(const TileData&) = delete;
    TileData& operator=(const TileData&) = delete;
    ~TileData() {
        if (data) dtFree(data);
    }
};

// What every tile needs from the input, worked out once and shared by the workers.
struct PreparedInput {
    std::vector<Bounds> triBounds;
    std::vector<Bounds> obstacleBounds;
    std::vector<unsigned char> areas;  // Recast area per triangle
};

// Compares the upward part of the unit normal with the cosine of the steepest slope allowed. For a
// 45 degree limit that cosine is about 0.707: a face tilted by 30 degrees gives 0.866 and passes,
// one at 60 degrees gives 0.5 and fails.
bool IsGentle(const NavBuildInput& input, std::size_t t, float cosSlope) {
    const int* tri = &input.triangles[t * 3];
    const float* a = &input.vertices[static_cast<std::size_t>(tri[0]) * 3];
    const float* b = &input.vertices[static_cast<std::size_t>(tri[1]) * 3];
    const float* c = &input.vertices[static_cast<std::size_t>(tri[2]) * 3];
    float e0[3], e1[3], n[3];
    rcVsub(e0, b, a);
    rcVsub(e1, c, a);
    rcVcross(n, e0, e1);
    const float len = std::sqrt(rcVdot(n, n));
    // A triangle with almost no area has no usable normal, and dividing by its length would give
    // nonsense.
    if (len <= 1e-9f) return false;
    // Either face may be the floor: scene builders need not care about winding.
    return std::abs(n[1]) / len >= cosSlope;
}

PreparedInput Prepare(const NavBuildInput& input, const NavMeshSettings& settings) {
    PreparedInput p;
    const std::size_t count = input.triangles.size() / 3;
    p.triBounds.resize(count);
    for (std::size_t t = 0; t < count; ++t) {
        Bounds& b = p.triBounds[t];
        for (int k = 0; k < 3; ++k) {
            const float* v =
                &input.vertices[static_cast<std::size_t>(input.triangles[t * 3 + k]) * 3];
            for (int a = 0; a < 3; ++a) {
                // The first corner sets the box; starting from the zero defaults would stretch
                // every box to the origin.
                b.min[a] = k == 0 ? v[a] : std::min(b.min[a], v[a]);
                b.max[a] = k == 0 ? v[a] : std::max(b.max[a], v[a]);
            }
        }
    }
    p.obstacleBounds.resize(input.obstacles.size());
    for (std::size_t i = 0; i < input.obstacles.size(); ++i) {
        const auto& o = input.obstacles[i];
        Bounds& b = p.obstacleBounds[i];
        // Only x and z are filled in, since these boxes are used by Overlaps2D alone. An
        // obstacle's height range stays in its minY and maxY.
        for (std::size_t k = 0; k < o.outline.size() / 3; ++k) {
            const float x = o.outline[k * 3], z = o.outline[k * 3 + 2];
            b.min[0] = k == 0 ? x : std::min(b.min[0], x);
            b.max[0] = k == 0 ? x : std::max(b.max[0], x);
            b.min[2] = k == 0 ? z : std::min(b.min[2], z);
            b.max[2] = k == 0 ? z : std::max(b.max[2], z);
        }
    }
    const float cosSlope = std::cos(settings.agentMaxSlope * 3.14159265f / 180.0f);
    p.areas.resize(count);
    for (std::size_t t = 0; t < count; ++t) {
        // Steep and unwalkable triangles are marked, not dropped, so they remain solid in the
        // voxel grid and still limit the headroom of floors below them.
        p.areas[t] =
            input.walkable[t] && IsGentle(input, t, cosSlope) ? RC_WALKABLE_AREA : RC_NULL_AREA;
    }
    return p;
}

// Runs the Recast steps for one tile at a time. It keeps references to the input, prepared data
// and settings, which must outlive it. The triangle buffers are reused from tile to tile, so a
// builder must stay on one thread.
class TileBuilder {
public:
    TileBuilder(const NavBuildInput& input, const PreparedInput& prepared,
                const NavMeshSettings& settings, int tileCells, int maxPolysPerTile)
        : input_(input),
          prepared_(prepared),
          settings_(settings),
          tileCells_(tileCells),
          maxPolys_(maxPolysPerTile) {}

    // Builds tile (tx, tz) whose walkable bounds are [bmin, bmax]; an empty result when the tile
    // has nothing walkable. Returns false on a real failure.
    bool Build(int tx, int tz, const float* bmin, const float* bmax, TileData& out) {
        rcConfig cfg = MakeConfig(settings_, tileCells_);
        rcVcopy(cfg.bmin, bmin);
        rcVcopy(cfg.bmax, bmax);
        // The grid size in `cfg` already counts the border cells, so the box has to grow by the
        // same amount in x and z. Height has no border.
        const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
        cfg.bmin[0] -= border;
        cfg.bmin[2] -= border;
        cfg.bmax[0] += border;
        cfg.bmax[2] += border;

        RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&log_, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                           cfg.cs, cfg.ch)) {
            return Fail("heightfield", tx, tz);
        }

        tileTris_.clear();
        tileAreas_.clear();
        for (std::size_t t = 0; t < prepared_.triBounds.size(); ++t) {
            if (!Overlaps2D(prepared_.triBounds[t], cfg.bmin, cfg.bmax)) continue;
            // The copied indices still refer to the complete vertex array, which is why all the
            // vertices are passed to the rasteriser below.
            tileTris_.insert(tileTris_.end(), &input_.triangles[t * 3],
                             &input_.triangles[t * 3] + 3);
            tileAreas_.push_back(prepared_.areas[t]);
        }
        // Success with `out.data` left null means an empty tile, which the caller skips.
        if (tileTris_.empty()) return true;
        if (!RasterizeTriangles(&log_, input_.vertices.data(),
                                static_cast<int>(input_.vertices.size() / 3), tileTris_.data(),
                                tileAreas_.data(), static_cast<int>(tileAreas_.size()), *solid,
                                cfg.walkableClimb)) {
            return Fail("rasterisation", tx, tz);
        }
        // The order matters. This first filter makes low obstacles within the climb height
        // walkable; the next two take away ledges and spots with too little headroom. Run last, it
        // could bring back spans they had removed.
        rcFilterLowHangingWalkableObstacles(&log_, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&log_, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&log_, cfg.walkableHeight, *solid);

        RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
        if (!chf || !rcBuildCompactHeightfield(&log_, cfg.walkableHeight, cfg.walkableClimb, *solid,
                                               *chf)) {
            return Fail("compact heightfield", tx, tz);
        }
        // The compact heightfield replaces the solid one from here on, so its memory is released
        // before the remaining steps.
        solid.reset();
        // Pulls the walkable area back from walls and drops by the agent's radius, so the agent's
        // centre can go right up to the mesh's edge.
        if (!rcErodeWalkableArea(&log_, cfg.walkableRadius, *chf)) return Fail("erosion", tx, tz);

        // A box taller than the agent leaves floor inside it with room to stand, walkable but
        // unreachable; carving the footprint after erosion removes it (and any roof).
        for (std::size_t i = 0; i < input_.obstacles.size(); ++i) {
            if (!Overlaps2D(prepared_.obstacleBounds[i], cfg.bmin, cfg.bmax)) continue;
            const auto& o = input_.obstacles[i];
            // The cleared range reaches below the obstacle to catch the floor it stands on, and
            // above it by the agent's height. With minY 0, maxY 3, climb 0.5, cell height 0.25 and
            // agent height 2, it runs from -0.75 to 5.
            rcMarkConvexPolyArea(&log_, o.outline.data(), static_cast<int>(o.outline.size() / 3),
                                 o.minY - settings_.agentMaxClimb - cfg.ch,
                                 o.maxY + settings_.agentHeight, RC_NULL_AREA, *chf);
        }

        // rcBuildRegions grows its regions from this distance field, so the field has to come
        // first.
        if (!rcBuildDistanceField(&log_, *chf)) return Fail("distance field", tx, tz);
        if (!rcBuildRegions(&log_, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
            return Fail("regions", tx, tz);
        }
        RecastPtr<rcContourSet> contours(rcAllocContourSet());
        if (!contours ||
            !rcBuildContours(&log_, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
            return Fail("contours", tx, tz);
        }
        // Nothing is left after erosion, carving and the region size limit: an empty tile, not a
        // failure.
        if (contours->nconts == 0) return true;
        RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
        if (!polys || !rcBuildPolyMesh(&log_, *contours, cfg.maxVertsPerPoly, *polys)) {
            return Fail("polygons", tx, tz);
        }
        RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
        // Samples heights from the compact heightfield, which therefore has to live until this
        // step.
        if (!detail || !rcBuildPolyMeshDetail(&log_, *polys, *chf, cfg.detailSampleDist,
                                              cfg.detailSampleMaxError, *detail)) {
            return Fail("detail mesh", tx, tz);
        }
        if (polys->npolys == 0) return true;
        // Recast uses 0xffff as the mark for "no index", so vertex numbers must stay below it. The
        // polygon limit is what the mesh's reference bits leave for each tile.
        if (polys->nverts >= 0xffff || polys->npolys > maxPolys_) {
            Log::Error(
                "nav mesh tile ({}, {}) has {} polygons and {} vertices, more than a tile "
                "can hold ({} polygons); use smaller tiles",
                tx, tz, polys->npolys, polys->nverts, maxPolys_);
            return false;
        }
        for (int i = 0; i < polys->npolys; ++i) {
            // Recast leaves the flags to its caller. Without this step the mesh's query filter
            // would reject every polygon.
            polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kNavPolyWalk : 0;
        }

        dtNavMeshCreateParams params;
        // Zeroing makes the fields not set below, such as the off-mesh connections, read as
        // absent.
        std::memset(&params, 0, sizeof(params));
        params.verts = polys->verts;
        params.vertCount = polys->nverts;
        params.polys = polys->polys;
        params.polyAreas = polys->areas;
        params.polyFlags = polys->flags;
        params.polyCount = polys->npolys;
        params.nvp = polys->nvp;
        params.detailMeshes = detail->meshes;
        params.detailVerts = detail->verts;
        params.detailVertsCount = detail->nverts;
        params.detailTris = detail->tris;
        params.detailTriCount = detail->ntris;
        // Detour takes these three in world units, unlike the cell counts in `cfg`.
        params.walkableHeight = settings_.agentHeight;
        params.walkableRadius = settings_.agentRadius;
        params.walkableClimb = settings_.agentMaxClimb;
        params.tileX = tx;
        // Detour's tile grid lies in the x-z plane, but it calls the second axis y.
        params.tileY = tz;
        params.tileLayer = 0;
        // The polygon mesh's own bounds are used because its vertices are relative to them, while
        // the box in `cfg` still includes the border.
        rcVcopy(params.bmin, polys->bmin);
        rcVcopy(params.bmax, polys->bmax);
        params.cs = cfg.cs;
        params.ch = cfg.ch;
        params.buildBvTree = true;
        if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return Fail("Detour tile", tx, tz);
        out.polygons = polys->npolys;
        return true;
    }

private:
    bool Fail(const char* step, int tx, int tz) {
        Log::Error("nav mesh build failed at the {} step of tile ({}, {})", step, tx, tz);
        return false;
    }

    const NavBuildInput& input_;
    const PreparedInput& prepared_;
    const NavMeshSettings& settings_;
    int tileCells_;
    int maxPolys_;
    RecastLog log_;
    std::vector<int> tileTris_;
    std::vector<unsigned char> tileAreas_;
};

// Finds the fewest bits that can number `count` items: 1 needs 0 bits, and 5 needs 3, because 4 is
// too few and 8 is enough.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count)
        ++bits;
    return bits;
}

// 2D cross product of (a - o) and (b - o) in the x-z plane.
float Cross2D(const float* o, const float* a, const float* b) {
    // Zero means the three points lie on one line, and the sign tells which way they turn. For o =
    // (0, 0), a = (1, 0) and b = (1, 1) in x-z the result is 1.
    return (a[0] - o[0]) * (b[2] - o[2]) - (a[2] - o[2]) * (b[0] - o[0]);
}

}  // namespace

// Adds the convex outline of the points seen from above, with their height range. Recast's carving
// call accepts convex shapes only, so any notch in an obstacle is covered as well.
void NavBuildInput::AddObstacleFootprint(const float* points, int pointCount) {
    if (pointCount < 3) return;
    // Andrew's monotone chain over x-z.
    std::vector<const float*> p(static_cast<std::size_t>(pointCount));
    for (int i = 0; i < pointCount; ++i)
        p[static_cast<std::size_t>(i)] = points + i * 3;
    // The scan needs the points in order of x, then z. Pointers are sorted, so the caller's
    // vertices stay as they are.
    std::sort(p.begin(), p.end(), [](const float* a, const float* b) {
        return a[0] < b[0] || (a[0] == b[0] && a[2] < b[2]);
    });
    // The forward pass adds at most n points and the way back n - 1, so 2n slots are enough.
    std::vector<const float*> hull(p.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Drops the middle of three points unless they make a positive turn. Duplicates and points
        // along a straight edge give 0 and go too.
        while (k >= 2 && Cross2D(hull[k - 2], hull[k - 1], p[i]) <= 0)
            --k;
        hull[k++] = p[i];
    }
    // The way back must not remove points of the first chain, which `lower` guards: if that chain
    // has 3 points, popping needs at least 4.
    for (std::size_t i = p.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross2D(hull[k - 2], hull[k - 1], p[i - 1]) <= 0)
            --k;
        hull[k++] = p[i - 1];
    }
    // The way back ends on the starting point, which would then be listed twice. For a square, k
    // is 5 and 4 corners remain.
    hull.resize(k > 0 ? k - 1 : 0);
    if (hull.size() < 3) return;  // flat from above: nothing to carve

    Obstacle o;
    o.minY = points[1];
    o.maxY = points[1];
    for (int i = 0; i < pointCount; ++i) {
        // Goes over all the points and not just the outline, since the highest or lowest one may
        // lie inside it.
        o.minY = std::min(o.minY, points[i * 3 + 1]);
        o.maxY = std::max(o.maxY, points[i * 3 + 1]);
    }
    for (const float* v : hull)
        o.outline.insert(o.outline.end(), {v[0], 0.0f, v[2]});
    obstacles.push_back(std::move(o));
}

DetourNavMeshPtr BuildDetourNavMesh(const NavBuildInput& input, const NavMeshSettings& settings,
                                    NavBuildStats& stats) {
    const auto started = std::chrono::steady_clock::now();
    stats = {};
    // Both sizes are divisors later on, so zero or negative values must stop here.
    if (settings.cellSize <= 0.0f || settings.cellHeight <= 0.0f) {
        Log::Error("nav mesh settings need a positive cell size and height (got {} and {})",
                   settings.cellSize, settings.cellHeight);
        return nullptr;
    }
    if (std::find(input.walkable.begin(), input.walkable.end(), true) == input.walkable.end()) {
        Log::Warning("nav mesh: no walkable geometry; nothing built");
        return nullptr;
    }

    Bounds all;
    rcCalcBounds(input.vertices.data(), static_cast<int>(input.vertices.size() / 3), all.min,
                 all.max);
    all.max[1] += settings.agentHeight;  // room to stand on the highest floor
    int gridW = 0, gridH = 0;
    rcCalcGridSize(all.min, all.max, settings.cellSize, &gridW, &gridH);

    // Without a positive tile size, one tile covers the longer side of the grid. Otherwise the
    // size is rounded down to cells, with at least 16: size 32 with cells of 0.25 gives 128.
    const int tileCells =
        settings.tileSize > 0.0f
            ? std::max(16, static_cast<int>(settings.tileSize / settings.cellSize))
            : std::max(gridW, gridH);
    // Rounds up, so a partly filled last tile is kept: 300 cells in tiles of 128 give 427 / 128 =
    // 3 tiles.
    const int tilesX = (gridW + tileCells - 1) / tileCells;
    const int tilesZ = (gridH + tileCells - 1) / tileCells;
    // A 32-bit polygon reference holds salt, tile and polygon bits; Detour wants 10 for salt.
    const int tileBits = BitsFor(tilesX * tilesZ);
    if (tileBits > 14) {
        Log::Error("nav mesh: {} x {} tiles leave too few polygon bits; use larger tiles", tilesX,
                   tilesZ);
        return nullptr;
    }
    // The 22 bits left beside the salt are shared. A grid of 3 x 2 tiles takes 3 bits, leaving 19,
    // or 524288 polygons per tile; at the limit of 14 tile bits, 8 remain, or 256 polygons.
    const int polyBits = 22 - tileBits;

    DetourNavMeshPtr mesh(dtAllocNavMesh());
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    // Origin and tile width must match the tile bounds worked out for the workers below, or Detour
    // would look for a point in the wrong tile.
    rcVcopy(params.orig, all.min);
    params.tileWidth = static_cast<float>(tileCells) * settings.cellSize;
    params.tileHeight = params.tileWidth;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        Log::Error("nav mesh: Detour could not start a mesh of {} tiles", params.maxTiles);
        return nullptr;
    }

    // Tiles are independent: workers build them side by side, then this thread hands them to
    // Detour in a fixed order, so the result is the same however the work was shared.
    const PreparedInput prepared = Prepare(input, settings);
    const int tileCount = tilesX * tilesZ;
    // Sized before any thread starts, so slots never move while workers write to them.
    std::vector<TileData> tiles(static_cast<std::size_t>(tileCount));
    std::atomic<int> nextTile{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        TileBuilder builder(input, prepared, settings, tileCells, params.maxPolys);
        // The atomic counter gives each tile number to one worker only. After a failure, the
        // others finish their current tile and stop at the next draw.
        for (int t = nextTile++; t < tileCount && !failed; t = nextTile++) {
            // Tiles are numbered row by row: with 3 tiles along x, number 4 is tile (1, 1).
            const int tx = t % tilesX, tz = t / tilesX;
            const float tw = params.tileWidth;
            const float bmin[3] = {all.min[0] + tx * tw, all.min[1], all.min[2] + tz * tw};
            const float bmax[3] = {all.min[0] + (tx + 1) * tw, all.max[1],
                                   all.min[2] + (tz + 1) * tw};
            if (!builder.Build(tx, tz, bmin, bmax, tiles[static_cast<std::size_t>(t)])) {
                failed = true;
            }
        }
    };
    const int wanted = settings.buildThreads > 0
                           ? settings.buildThreads
                           : static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when the count is unknown, so at least 1 is used. The
    // upper limit avoids idle threads: 16 wanted for 3 tiles gives 3.
    const int workers = std::clamp(wanted, 1, std::min(kMaxBuildThreads, tileCount));
    {
        // std::thread and a join of our own: the web build's library has no std::jthread.
        std::vector<std::thread> pool;
        // Counts from 1 because the calling thread works too: 4 workers mean 3 new threads.
        for (int w = 1; w < workers; ++w) {
            try {
                pool.emplace_back(work);
            } catch (const std::system_error&) {
                break;  // no more threads to be had: the rest is built here
            }
        }
        work();
        // The threads use local variables by reference, so all must be finished before the results
        // are read or this function returns.
        for (std::thread& t : pool)
            t.join();
    }
    // One failed tile discards the whole mesh; finished tiles are freed by their TileData.
    if (failed) return nullptr;

    for (int t = 0; t < tileCount; ++t) {
        TileData& tile = tiles[static_cast<std::size_t>(t)];
        if (!tile.data) continue;
        // DT_TILE_FREE_DATA makes the mesh free the block later. If the tile is refused, the
        // pointer is still set here and TileData frees it.
        if (dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            Log::Error("nav mesh: Detour refused tile ({}, {})", t % tilesX, t / tilesX);
            return nullptr;
        }
        tile.data = nullptr;  // the mesh owns it now
        stats.polygons += tile.polygons;
        stats.tiles += 1;
    }
    stats.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    // Reached when every tile came back empty. Returning null gives callers a single case for "no
    // mesh".
    if (stats.polygons == 0) {
        Log::Warning("nav mesh: the geometry has no walkable area after erosion; nothing built");
        return nullptr;
    }
    return mesh;
}

}  // namespace engine
