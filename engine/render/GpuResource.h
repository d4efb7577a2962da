#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// What a render backend keeps on the device for one asset (buffers, textures). The asset owns
// it through a GpuSlot, so device memory goes when the asset goes; the backend's derived type
// knows whether its device still exists when that happens.
// Owners of device names are never copied (a copy would delete the names twice); a backend's
// resource may be moved, the moved-from one then deleting nothing.
class GpuResource {
public:
    virtual ~GpuResource() = default;
    GpuResource(const GpuResource&) = delete;
    GpuResource& operator=(const GpuResource&) = delete;

protected:
    GpuResource() = default;
    GpuResource(GpuResource&&) noexcept = default;
    GpuResource& operator=(GpuResource&&) noexcept = default;
};

struct GpuSlot {
    std::unique_ptr<GpuResource> resource;
    // The asset version the resource was last filled from; 0 = never.
    std::uint64_t uploadedVersion = 0;
};

}  // namespace engine
