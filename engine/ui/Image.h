#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType {
    Simple,  // the sprite stretched over the rect
    Sliced,  // borders kept, middle stretched
    Tiled,
    Filled,  // only the part `fillAmount` says, grown by `fillMethod`
};

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite (or, without one, a plain rectangle) in `color`. A Filled image draws the fraction
// `FillAmount()` of itself: a health or progress bar.
class Image final : public Graphic {
public:
    // Scene data.
    Ref<Sprite> sprite;
    // Shown instead of `sprite` while set.
    Ref<Sprite> overrideSprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Where the fill starts: for Horizontal 0 left / 1 right, for Vertical 0 bottom / 1 top;
    // for radial fills counted anticlockwise: Radial90 opens from a corner (0 lower-left,
    // 1 lower-right, 2 upper-right, 3 upper-left), Radial180 from an edge's middle and
    // Radial360 from its centre starting at an edge (0 bottom, 1 right, 2 top, 3 left). Radial
    // angles are measured in the rect's own 0..1 square, so half a Radial90 reaches the far
    // corner whatever the rect's shape.
    int fillOrigin = 0;
    bool fillClockwise = true;
    // A Simple image keeps the sprite's shape, centred in the rect.
    bool preserveAspect = false;

    // 0..1; values outside are clamped.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // The sprite drawn: `overrideSprite` if set, else `sprite` (null when neither).
    Sprite* ActiveSprite() const;
    // The sprite's size, or nothing without one.
    Vector2 PreferredSize() const override;
    // The part of the local rect (pivot at the origin) that is drawn: the whole rect, the
    // aspect-kept rect of a Simple image that preserves it, or the filled part of a Horizontal
    // or Vertical fill. Radial fills cover the whole rect and cut it by angle when drawn.
    Rect DrawnLocalRect() const;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
