#pragma once

#include <string_view>

namespace engine {

enum class ShadowQuality { None, Blob, ShadowMap };

// What a quality level changes in the renderer.
struct RenderQuality {
    std::string_view name;
    // Screen cameras render at this fraction of the window's size, then scale up.
    float renderScale = 1.0f;
    ShadowQuality shadows = ShadowQuality::ShadowMap;
    int shadowMapSize = 2048;      // texels a side
    float shadowDistance = 60.0f;  // from the camera, world units
    // Multiplies every camera's per-layer culling distances (not the far plane).
    float cullDistanceScale = 1.0f;
};

inline constexpr int kRenderQualityLevels = 3;

// The levels "Low", "Medium", "High" by index; an index out of range is clamped.
const RenderQuality& RenderQualityForLevel(int level);

}  // namespace engine
