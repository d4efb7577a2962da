#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Color Graphic::DrawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

RectTransform& Graphic::GetRectTransform() const {
    return RectTransform::Require(GetSceneObject());
}

Canvas* Graphic::GetCanvas() const {
    return GetRectTransform().GetRootCanvas();
}

bool Graphic::IsDrawn() const {
    if (!IsActiveAndEnabled()) return false;
    const Canvas* canvas = GetCanvas();
    return canvas && canvas->IsActiveAndEnabled();
}

bool Graphic::Raycast(const Vector2& screen) const {
    return GetRectTransform().ContainsScreenPoint(screen);
}

void Graphic::Awake() {
    RectTransform::Require(GetSceneObject());
}

}  // namespace engine
