#pragma once

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

// A picture cut from a texture: a data asset (made through the engine's AssetStore). The texture
// is only named here; the renderer loads it.
class Sprite final : public Asset {
public:
    Sprite() = default;

    std::string textureName;
    // The sprite's part of the texture, in texture pixels (origin at the texture's lower-left).
    Rect rect;
    // Borders kept unstretched by sliced images: left, bottom, right, top, in texture pixels.
    Vector4 border{0.0f};
    // Texture pixels per canvas unit at scale 1 (sizes images take in layouts).
    float pixelsPerUnit = 1.0f;

    Vector2 Size() const { return rect.Size() / pixelsPerUnit; }
};

}  // namespace engine
