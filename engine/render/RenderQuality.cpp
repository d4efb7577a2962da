#include "engine/render/RenderQuality.h"

#include <algorithm>

namespace engine {

const RenderQuality& RenderQualityForLevel(int level) {
    // Low trades resolution and shadows for speed on software rendering and old phones;
    // Medium keeps cheap blobs under small objects; High draws a real shadow map, 1024 texels a
    // side (3.5 cm each over the shadowed 72 m): a 2048 one cost llvmpipe half again as much
    // for edges that look the same at 720p.
    static constexpr RenderQuality kLevels[kRenderQualityLevels] = {
        {"Low", 0.75f, ShadowQuality::None, 0, 0.0f, 0.6f},
        {"Medium", 1.0f, ShadowQuality::Blob, 0, 0.0f, 0.8f},
        {"High", 1.0f, ShadowQuality::ShadowMap, 1024, 60.0f, 1.0f},
    };
    return kLevels[std::clamp(level, 0, kRenderQualityLevels - 1)];
}

}  // namespace engine
