#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFactor() const {
    const Vector2 screen = UiSystem::Get().ScreenSize();
    float scale = 1.0f;
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
        scale = constantScaleFactor;
    } else if (screen.x > 0.0f && screen.y > 0.0f && referenceResolution.x > 0.0f &&
               referenceResolution.y > 0.0f) {
        const Vector2 ratio = screen / referenceResolution;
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
                scale = std::min(ratio.x, ratio.y);
                break;
            case ScreenMatchMode::Shrink:
                scale = std::max(ratio.x, ratio.y);
                break;
        }
    }
    return scale > 1e-6f && std::isfinite(scale) ? scale : 1.0f;
}

Vector2 Canvas::Size() const {
    return UiSystem::Get().ScreenSize() / ScaleFactor();
}

bool Canvas::IsRootCanvas() const {
    for (SceneObject* o = GetSceneObject().Parent(); o; o = o->Parent()) {
        if (o->GetComponent<Canvas>()) return false;
    }
    return true;
}

RectTransform& Canvas::GetRectTransform() const {
    return RectTransform::Require(GetSceneObject());
}

void Canvas::PlaceRoot() const {
    Transform& t = GetTransform();
    const Vector2 centre = UiSystem::Get().ScreenSize() * 0.5f;
    const float scale = ScaleFactor();
    const Vector3 position{centre.x, centre.y, 0.0f};
    if (t.Parent()) {
        if (Distance(t.Position(), position) > 1e-4f) t.SetPosition(position);
    } else if (t.LocalPosition() != position) {
        t.SetLocalPosition(position);
    }
    const Vector3 scale3{scale, scale, 1.0f};
    if (t.LocalScale() != scale3) t.SetLocalScale(scale3);
    if (t.LocalRotation() != QuatIdentity()) t.SetLocalRotation(QuatIdentity());
}

void Canvas::Awake() {
    RectTransform& rt = GetRectTransform();
    rt.SetPivot({0.5f, 0.5f});
}

void Canvas::OnEnable() {
    UiSystem::Get().AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (auto* ui = Engine::Current().GetSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace engine
