#pragma once

#include <vector>

#include "engine/nav/DetourPtr.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine {

// World-space static geometry gathered from a scene's NavMeshSources.
struct NavBuildInput {
    struct Obstacle {
        std::vector<float> outline;  // convex hull seen from above, x, y, z per corner (y unused)
        float minY = 0.0f;
        float maxY = 0.0f;
    };

    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices each
    // One per triangle: true when it comes from a walkable source (its slope still decides).
    std::vector<bool> walkable;
    std::vector<Obstacle> obstacles;

    // Adds the outline (convex hull in x-z) of `points` (x, y, z each) as a carved footprint.
    void AddObstacleFootprint(const float* points, int pointCount);
};

struct NavBuildStats {
    int polygons = 0;
    int tiles = 0;
    double milliseconds = 0.0;
};

// Runs Recast over `input` and packs the result into a Detour mesh, tile by tile. Returns null
// (and logs why) when nothing walkable is found or Recast or Detour fails.
DetourNavMeshPtr BuildDetourNavMesh(const NavBuildInput& input, const NavMeshSettings& settings,
                                    NavBuildStats& stats);

// Polygon flags and filter bits shared by the builder and the queries.
inline constexpr unsigned short kNavPolyWalk = 0x01;

}  // namespace engine
