/*
 * Derives a scale from the screen size and writes it, with the screen's centre, into the root
 * Transform. Size and PlaceRoot both go through ScaleFactor, so the rect and the Transform agree.
 * Enabling adds the canvas to the UiSystem and disabling takes it out.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFactor() const {
    const Vector2 screen = Ui().ScreenSize();
    float scale = 1.0f;
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
        scale = constantScaleFactor;
    } else {
        const bool upright = screen.y > screen.x && portraitReferenceResolution.x > 0.0f &&
                             portraitReferenceResolution.y > 0.0f;
        const Vector2 reference = upright ? portraitReferenceResolution : referenceResolution;
        if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f)
            return 1.0f;
        const Vector2 ratio = screen / reference;
        switch (screenMatchMode) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                // In log space, so that a screen twice as wide and half as high as the reference
                // at match 0.5 keeps the scale at 1.
                const float match = Clamp01(matchWidthOrHeight);
                const float log = std::log2(ratio.x) * (1.0f - match) + std::log2(ratio.y) * match;
                scale = std::exp2(log);
                break;
            }
            case ScreenMatchMode::Expand:
                // An 800x600 reference on a 1600x900 screen gives ratios 2 and 1.5. Expand takes
                // 1.5, a canvas of about 1067x600 units; Shrink takes 2, which gives 800x450.
                scale = std::min(ratio.x, ratio.y);
                break;
            case ScreenMatchMode::Shrink:
                scale = std::max(ratio.x, ratio.y);
                break;
        }
    }
    // Zero, negative, tiny and non-finite scales fall back to 1, since Size divides by the result.
    return scale > 1e-6f && std::isfinite(scale) ? scale : 1.0f;
}

Vector2 Canvas::Size() const {
    return Ui().ScreenSize() / ScaleFactor();
}

bool Canvas::IsRootCanvas() const {
    const SceneObject* parent = GetSceneObject().Parent();
    if (!parent) return true;
    const auto* above = parent->GetComponent<RectTransform>();
    // A parent without a RectTransform ends the search, so a canvas further up does not count.
    return !above || above->GetRootCanvas() == nullptr;
}

RectTransform& Canvas::GetRectTransform() const {
    return RectTransform::Require(GetSceneObject());
}

void Canvas::PlaceRoot() const {
    Transform& t = GetTransform();
    const Vector2 centre = Ui().ScreenSize() * 0.5f;
    const float scale = ScaleFactor();
    const Vector3 position{centre.x, centre.y, 0.0f};
    if (t.Parent()) {
        // Under a parent the world position may not read back exactly as set, hence the tolerance.
        // Each setter runs only on a difference, so a root already in place is not written again.
        if (Distance(t.Position(), position) > 1e-4f) t.SetPosition(position);
    } else if (t.LocalPosition() != position) {
        t.SetLocalPosition(position);
    }
    const Vector3 scale3{scale, scale, 1.0f};
    if (t.LocalScale() != scale3) t.SetLocalScale(scale3);
    if (t.LocalRotation() != QuatIdentity()) t.SetLocalRotation(QuatIdentity());
}

UiSystem& Canvas::Ui() const {
    if (!ui_) ui_ = &UiSystem::Get();
    return *ui_;
}

void Canvas::Awake() {
    RectTransform& rt = GetRectTransform();
    rt.canvas_ = this;
    // PlaceRoot puts the Transform at the screen's centre, so the pivot has to be the rect's
    // centre.
    rt.SetPivot({0.5f, 0.5f});
}

void Canvas::OnEnable() {
    Ui().AddCanvas(*this);
}

void Canvas::OnDisable() {
    // Uses the cached pointer, so disabling does not look up the UiSystem.
    if (ui_) ui_->RemoveCanvas(*this);
}

}  // namespace engine
