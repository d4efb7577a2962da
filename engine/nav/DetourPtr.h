#pragma once

#include <memory>

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace engine {

// Owning pointers to Detour objects, which are made and freed by Detour's own allocators.
struct DetourDeleter {
    void operator()(dtNavMesh* mesh) const;
    void operator()(dtNavMeshQuery* query) const;
    void operator()(dtCrowd* crowd) const;
};
using DetourNavMeshPtr = std::unique_ptr<dtNavMesh, DetourDeleter>;
using DetourQueryPtr = std::unique_ptr<dtNavMeshQuery, DetourDeleter>;
using DetourCrowdPtr = std::unique_ptr<dtCrowd, DetourDeleter>;

}  // namespace engine
