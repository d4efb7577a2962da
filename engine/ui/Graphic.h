#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class RectTransform;

// Something a canvas draws in its object's rect: the base of Text and Image. Hidden when it is
// disabled or its object inactive. The renderer draws it in `DrawColor()`; the pointer hits it
// when `raycastTarget` is set and the point lies inside its rect.
class Graphic : public Behaviour {
public:
    bool IsBuiltIn() const override { return true; }

    // Scene data.
    Color color = Color::White();
    bool raycastTarget = true;

    // The state colour a Selectable puts over `color` (pressed, disabled); white when none.
    const Color& Tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    // `color` times the tint, channel by channel.
    Color DrawColor() const;

    RectTransform& GetRectTransform() const;
    Canvas* GetCanvas() const;
    // Active, enabled and under a canvas: the renderer draws it.
    bool IsDrawn() const;
    // Whether the pointer at `screen` (pixels) lands on this graphic. The rect by default.
    virtual bool Raycast(const Vector2& screen) const;
    // The size the graphic would like in a layout that controls its size (canvas units).
    virtual Vector2 PreferredSize() const { return {0.0f, 0.0f}; }

protected:
    Graphic() = default;
    void Awake() override;

private:
    Color tint_ = Color::White();
    mutable Ref<RectTransform> rect_;
};

}  // namespace engine
