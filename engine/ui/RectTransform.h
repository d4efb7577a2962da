#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Graphic;
class LayoutElement;
class LayoutGroup;
class SceneObject;

// The user-interface placement of a scene object, beside its Transform: a rect laid out in its
// parent's rect. Units are canvas units (screen pixels divided by the canvas scale factor).
//
//   anchorMin / anchorMax  fractions of the parent rect (0,0 its lower-left, 1,1 its upper-right)
//                          the rect's corners hang from; equal anchors make a point
//   pivot                  the rect's own point (0..1) that anchoredPosition places and that
//                          scale and rotation turn about
//   anchoredPosition       the pivot's offset from the anchors' reference point
//   sizeDelta              the rect's size minus the size its anchors span in the parent (with
//                          point anchors, simply the size)
//
// The object's Transform follows: its local position is the pivot's place in the parent's rect
// (the parent's pivot is the origin), so under a root canvas world positions are screen pixels
// and Transform scale and rotation act on the drawn rect. Code may also move the Transform
// itself (SetPosition to a screen point); the rect takes the new place as its anchored position
// the next time it is read. The parent rect is the direct parent's RectTransform; an object whose
// parent has none lays out in an empty rect at the parent's origin.
class RectTransform final : public Component {
public:
    bool IsBuiltIn() const override { return true; }

    // The object's RectTransform, added (with the defaults below) if it has none.
    static RectTransform& Require(SceneObject& object);

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(const Vector2& anchor);
    void SetAnchorMax(const Vector2& anchor);
    void SetAnchors(const Vector2& min, const Vector2& max);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(const Vector2& pivot);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& position);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& sizeDelta);

    // Layout helpers.
    // Stretches over the whole parent rect, less the insets on each side.
    void FillParent(float left = 0.0f, float right = 0.0f, float bottom = 0.0f, float top = 0.0f);
    // Point anchors at `anchor` (with the pivot there too), placed at `offset` with `size`.
    void PlaceAt(const Vector2& anchor, const Vector2& offset, const Vector2& size);
    // Makes the rect `size` wide (axis 0) or high (axis 1) whatever its anchors span.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Sets anchors, size delta and anchored position at once (what layout groups drive).
    void SetLayout(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& sizeDelta,
                   const Vector2& anchoredPosition);

    // The rect in this object's own space: the pivot is the origin.
    Rect LocalRect() const { return Refresh(); }
    Vector2 Size() const { return LocalRect().Size(); }
    // The four corners in screen pixels: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> ScreenCorners() const;
    // The screen-pixel bounds of those corners (the drawn rect when nothing is rotated).
    Rect ScreenRect() const;
    bool ContainsScreenPoint(const Vector2& screen) const;
    // A screen point in this rect's own space (pivot at the origin).
    Vector2 ScreenToLocal(const Vector2& screen) const;

    // The root canvas this rect lays out under, or null when it is under none.
    Canvas* GetRootCanvas() const;

    // Brings the Transforms of this rect and the rects above it up to date and returns the local
    // rect. Queries do this themselves; the layout pass does it for every rect once a frame.
    Rect Refresh() const;
    // Lays this rect out in its parent's local rect: takes up a move made through the Transform,
    // writes the Transform and returns the local rect. For the layout pass, which walks down.
    Rect LayOutIn(const Rect& parentRect) const;

private:
    friend class Canvas;
    friend class Graphic;
    friend class LayoutElement;
    friend class LayoutGroup;
    friend class UiSystem;
    friend class HorizontalLayoutGroup;
    const RectTransform* ParentRect() const;
    Canvas* RootCanvasHere() const;
    // The parent's local rect, with every Transform above brought up to date.
    Rect RefreshParent() const;
    Rect RectIn(const Rect& parentRect) const;
    void WriteTransform(const Rect& parentRect) const;
    // Re-lays the children after this rect's shape changed.
    void RefreshChildren(const Rect& ownRect) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    // Cached against the Transform: the position last written to it, so a move made through the
    // Transform is told apart from one the parent's layout caused.
    mutable Vector2 anchoredPosition_{0.0f, 0.0f};
    mutable Vector2 written_{0.0f, 0.0f};
    mutable bool hasWritten_ = false;
    // The object's user-interface components, registered as they wake, so the lookups the
    // layout pass and hit tests make every frame stay off the component list.
    Ref<Canvas> canvas_;
    std::vector<Ref<Graphic>> graphics_;
    std::vector<Ref<LayoutGroup>> layoutGroups_;
    Ref<LayoutElement> layoutElement_;
    mutable Ref<RectTransform> parentRect_;  // valid while the object's parent is parentOwner_
    mutable const SceneObject* parentOwner_ = nullptr;
};

}  // namespace engine
