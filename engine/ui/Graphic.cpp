/*
 * Gives a graphic its final colour, its rect and canvas, and the test for being drawn. Awake
 * caches the rect and enters the graphic in its list; GetRectTransform looks the rect up again
 * whenever the cached ref is empty.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Color Graphic::DrawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

RectTransform& Graphic::GetRectTransform() const {
    if (RectTransform* rt = rect_.Get()) return *rt;
    RectTransform& rt = RectTransform::Require(GetSceneObject());
    // Before Awake this just fills the cache. Registering then as well would list the graphic
    // twice, since Awake adds it itself.
    rect_ = &rt;
    // Registered once awake: a rect made again after its loss takes the graphic back.
    if (IsAwake()) rt.graphics_.emplace_back(const_cast<Graphic*>(this));
    return rt;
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
    RectTransform& rt = RectTransform::Require(GetSceneObject());
    rect_ = &rt;
    rt.graphics_.emplace_back(this);
}

}  // namespace engine
