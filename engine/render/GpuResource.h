#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// What a render backend keeps on the device for one asset (buffers, textures). The asset owns
// it through a GpuSlot, so device memory goes when the asset goes; the backend's derived type
// knows whether its device still exists when that happens.
class GpuResource {
public:
    virtual ~GpuResource() = default;
};

struct GpuSlot {
    std::unique_ptr<GpuResource> resource;
    // The asset version the resource was last filled from; 0 = never.
    std::uint64_t uploadedVersion = 0;
};

}  // namespace engine
