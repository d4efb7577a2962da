#pragma once

namespace engine {

// How a navigation mesh is voxelised and for which agent. Distances in metres, angles in
// degrees. The mesh keeps `agentRadius` away from walls and obstacles, so agents with a larger
// radius may brush walls; agents' own radius only matters for avoiding each other.
struct NavMeshSettings {
    float cellSize = 0.3f;    // horizontal voxel size: finer follows outlines closer, builds slower
    float cellHeight = 0.2f;  // vertical voxel size
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;    // clearance needed above a walkable surface
    float agentMaxClimb = 0.4f;  // highest step walked up or down (kerbs)
    float agentMaxSlope = 45.0f;
    // Side of one square tile. Tiles keep each voxel grid small and the polygon numbering within
    // Detour's 32-bit references; 0 or less builds a single tile over the whole scene.
    float tileSize = 64.0f;
    // Tiles are built side by side on this many threads (the build still returns only when the
    // mesh is complete); 0 uses the machine's cores, up to 8.
    int buildThreads = 0;
};

}  // namespace engine
