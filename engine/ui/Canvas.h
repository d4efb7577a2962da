#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class UiSystem;

enum class CanvasScaleMode {
    ConstantPixelSize,    // one canvas unit is `constantScaleFactor` pixels
    ScaleWithScreenSize,  // canvas units follow `referenceResolution`
};

// How ScaleWithScreenSize settles a screen whose shape differs from the reference.
enum class ScreenMatchMode {
    MatchWidthOrHeight,  // blend (logarithmically) between fitting the width and the height
    Expand,              // the whole reference fits: the canvas grows on one axis
    Shrink,              // the reference covers the screen: the canvas shrinks on one axis
};

// The root of a user-interface tree, drawn over the screen. Its rect covers the screen in canvas
// units (screen pixels ÷ scale factor); its Transform is placed at the screen's centre with the
// scale factor as its scale, so everything below has screen pixels as world positions. A Canvas
// below another Canvas is a plain rect of its parent's tree.
//
// Canvases draw in `sortOrder` (higher on top, and first to receive the pointer); equal orders
// draw in the order they were enabled. Inside a canvas later siblings draw over earlier ones and
// children over their parent.
class Canvas final : public Behaviour {
public:
    bool IsBuiltIn() const override { return true; }

    // Scene data.
    int sortOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
    float constantScaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    // Used instead of referenceResolution while the screen is taller than wide (an upright
    // phone); zero: referenceResolution whichever way up.
    Vector2 portraitReferenceResolution{0.0f, 0.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height, between blends the two.
    float matchWidthOrHeight = 0.0f;

    // Pixels per canvas unit for the current screen size (UiSystem::ScreenSize). Always > 0.
    float ScaleFactor() const;
    // The canvas rect's size in canvas units.
    Vector2 Size() const;
    // No Canvas in the rects above this one.
    bool IsRootCanvas() const;
    RectTransform& GetRectTransform() const;

    // Puts a root canvas's Transform where the screen wants it. Called by its RectTransform.
    void PlaceRoot() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    UiSystem& Ui() const;
    mutable UiSystem* ui_ = nullptr;  // the engine's, taken on first use
};

}  // namespace engine
