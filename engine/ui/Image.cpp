/*
 * Picks the sprite to show and works out which part of the rect is drawn. The active sprite gives
 * the preferred size, that size gives the aspect to keep, and the clamped fill fraction cuts the
 * rect for straight fills.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN (a life divided by a zero maximum) reads as empty.
    fillAmount_ = amount == amount ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

Sprite* Image::ActiveSprite() const {
    if (Sprite* s = overrideSprite.Get()) return s;
    return sprite.Get();
}

Vector2 Image::PreferredSize() const {
    const Sprite* s = ActiveSprite();
    return s ? s->Size() : Vector2(0.0f);
}

Rect Image::DrawnLocalRect() const {
    Rect r = GetRectTransform().LocalRect();
    if (type == ImageType::Simple && preserveAspect) {
        const Vector2 size = PreferredSize();
        // Without a sprite the size is 0 and the rect stays whole; the test also keeps zeros out
        // of the divisions.
        if (size.x > 0.0f && size.y > 0.0f && r.width > 0.0f && r.height > 0.0f) {
            const float spriteAspect = size.x / size.y;
            const float rectAspect = r.width / r.height;
            // A 200x100 sprite in a 100x100 rect: 2 > 1, so the height becomes 50 and y moves up
            // by 25.
            if (spriteAspect > rectAspect) {
                const float h = r.width / spriteAspect;
                r.y += (r.height - h) * 0.5f;
                r.height = h;
            } else {
                const float w = r.height * spriteAspect;
                r.x += (r.width - w) * 0.5f;
                r.width = w;
            }
        }
    } else if (type == ImageType::Filled && fillMethod == FillMethod::Horizontal) {
        const float w = r.width * fillAmount_;
        if (fillOrigin == 1) r.x += r.width - w;
        r.width = w;
    } else if (type == ImageType::Filled && fillMethod == FillMethod::Vertical) {
        const float h = r.height * fillAmount_;
        if (fillOrigin == 1) r.y += r.height - h;
        r.height = h;
    }
    return r;
}

}  // namespace engine
