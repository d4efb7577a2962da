#pragma once

#include <cstdint>
#include <string>

#include "engine/render/GpuResource.h"

namespace engine {

// An image a camera renders into (the minimap) and the user interface shows. Its pixels live
// on the device; a backend reads them back on request (RenderSystem::ReadPixels).
class RenderTexture {
public:
    // Sizes below 1 become 1.
    RenderTexture(std::string name, int width, int height);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Changing the size drops the old contents.
    void SetSize(int width, int height);

    std::uint64_t Version() const { return version_; }
    GpuSlot& Gpu() const { return gpu_; }

private:
    std::string name_;
    int width_;
    int height_;
    std::uint64_t version_ = 1;
    mutable GpuSlot gpu_;
};

}  // namespace engine
