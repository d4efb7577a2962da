#include "engine/render/RenderQuality.h"

#include <algorithm>

namespace engine {

const RenderQuality& RenderQualityForLevel(int level) {
    // Low trades resolution and shadows for speed on software rendering and old phones;
    // Medium keeps cheap blobs under small objects; High draws a real shadow map.
    static constexpr RenderQuality kLevels[kRenderQualityLevels] = {
        {"Low", 0.75f, ShadowQuality::None, 0, 0.0f, 0.6f},
        {"Medium", 1.0f, ShadowQuality::Blob, 0, 0.0f, 0.8f},
        {"High", 1.0f, ShadowQuality::ShadowMap, 2048, 60.0f, 1.0f},
    };
    return kLevels[std::clamp(level, 0, kRenderQualityLevels - 1)];
}

}  // namespace engine
