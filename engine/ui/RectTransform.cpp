/*
 * Lays rects out from anchors, pivot, size and anchored position, and writes the result to the
 * Transform's local position. Refresh climbs to the root canvas or the topmost linked rect and
 * lays out each rect on the way back down, so ancestors are current before this one is placed.
 * Setters first write with the old values, then store the new ones and write again; those that
 * change the rect's shape also lay out the descendants. Each write compares the Transform with
 * what was last written, so a move made there directly becomes part of the anchored position.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Rect CanvasRect(const Canvas& canvas) {
    const Vector2 size = canvas.Size();
    return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
}
}  // namespace

RectTransform& RectTransform::Require(SceneObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(const Vector2& anchor) {
    SetAnchors(anchor, anchorMax_);
}

void RectTransform::SetAnchorMax(const Vector2& anchor) {
    SetAnchors(anchorMin_, anchor);
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    const Rect parent = RefreshParent();
    WriteTransform(parent);  // takes up a move made through the Transform first
    anchorMin_ = min;
    anchorMax_ = max;
    WriteTransform(parent);
    // The children's anchors refer to this rect, so their places are stale until they are laid out
    // in its new shape.
    RefreshChildren(RectIn(parent));
}

void RectTransform::SetPivot(const Vector2& pivot) {
    if (pivot == pivot_) return;
    const Rect parent = RefreshParent();
    WriteTransform(parent);
    pivot_ = pivot;
    WriteTransform(parent);
    RefreshChildren(RectIn(parent));
}

Vector2 RectTransform::AnchoredPosition() const {
    Refresh();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    const Rect parent = RefreshParent();
    WriteTransform(parent);
    // Compared only after the write above: with 10 stored and the Transform moved to 30, setting
    // 10 would otherwise return early and leave it at 30.
    if (position == anchoredPosition_) return;
    anchoredPosition_ = position;
    // Children need no pass here, as their places are relative to this rect's pivot and its shape
    // is unchanged.
    WriteTransform(parent);
}

void RectTransform::SetSizeDelta(const Vector2& sizeDelta) {
    if (sizeDelta == sizeDelta_) return;
    const Rect parent = RefreshParent();
    WriteTransform(parent);
    sizeDelta_ = sizeDelta;
    WriteTransform(parent);
    RefreshChildren(RectIn(parent));
}

void RectTransform::SetLayout(const Vector2& anchorMin, const Vector2& anchorMax,
                              const Vector2& sizeDelta, const Vector2& anchoredPosition) {
    const Rect parent = RefreshParent();
    WriteTransform(parent);
    const bool reshaped =
        anchorMin != anchorMin_ || anchorMax != anchorMax_ || sizeDelta != sizeDelta_;
    if (!reshaped && anchoredPosition == anchoredPosition_) return;
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    sizeDelta_ = sizeDelta;
    anchoredPosition_ = anchoredPosition;
    WriteTransform(parent);
    if (reshaped) RefreshChildren(RectIn(parent));
}

void RectTransform::FillParent(float left, float right, float bottom, float top) {
    // The pivot's place inside the inset rect, measured from the anchors' reference point.
    SetLayout(
        {0.0f, 0.0f}, {1.0f, 1.0f}, {-(left + right), -(bottom + top)},
        {left * (1.0f - pivot_.x) - right * pivot_.x, bottom * (1.0f - pivot_.y) - top * pivot_.y});
}

void RectTransform::PlaceAt(const Vector2& anchor, const Vector2& offset, const Vector2& size) {
    // The anchor is also the pivot, so with (1, 1) the offset runs from the parent's upper-right
    // corner to the rect's own.
    SetPivot(anchor);
    SetLayout(anchor, anchor, size, offset);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect parent = RefreshParent();
    Vector2 delta = sizeDelta_;
    // The anchors already span part of the size: parent 400, anchors 0.25 to 0.75 and size 300
    // leave a delta of 100.
    delta[axis] = size - parent.Size()[axis] * (anchorMax_[axis] - anchorMin_[axis]);
    SetSizeDelta(delta);
}

const RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = GetSceneObject().Parent();
    if (!parent) return nullptr;
    // The cached rect counts only while the parent is the same object and the rect still exists. A
    // parent without a rect is not cached, so one added to it later is found.
    if (parent == parentOwner_) {
        if (RectTransform* cached = parentRect_.Get()) return cached;
    }
    RectTransform* found = parent->GetComponent<RectTransform>();
    parentOwner_ = found ? parent : nullptr;
    parentRect_ = found;
    return found;
}

Canvas* RectTransform::RootCanvasHere() const {
    Canvas* c = canvas_.Get();
    return c && c->IsRootCanvas() ? c : nullptr;
}

Rect RectTransform::RefreshParent() const {
    const RectTransform* parent = ParentRect();
    // An empty parent rect makes the anchors add nothing, so the size delta is the whole size.
    return parent ? parent->Refresh() : Rect{};
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    if (Canvas* canvas = RootCanvasHere()) return CanvasRect(*canvas);
    const Vector2 size = parentRect.Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    // In local space the pivot is the origin, so the lower-left corner lies at minus pivot times
    // size.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::Refresh() const {
    if (Canvas* canvas = RootCanvasHere()) {
        canvas->PlaceRoot();
        return CanvasRect(*canvas);
    }
    return LayOutIn(RefreshParent());
}

Rect RectTransform::LayOutIn(const Rect& parentRect) const {
    if (Canvas* canvas = RootCanvasHere()) {
        canvas->PlaceRoot();
        return CanvasRect(*canvas);
    }
    WriteTransform(parentRect);
    return RectIn(parentRect);
}

void RectTransform::WriteTransform(const Rect& parentRect) const {
    if (RootCanvasHere()) return;
    Transform& t = GetTransform();
    const Vector3 local = t.LocalPosition();
    // The point that anchored position 0 stands for: parent from -100, 200 wide, anchors 0 to 1
    // and pivot 0.25 give -50.
    const Vector2 reference =
        parentRect.Min() + parentRect.Size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    // On the first write there is nothing to compare with, so the stored anchored position wins
    // over the Transform's.
    if (hasWritten_ && (local.x != written_.x || local.y != written_.y)) {
        anchoredPosition_ = Vector2(local) - reference;
    }
    const Vector2 want = reference + anchoredPosition_;
    if (!hasWritten_ || local.x != want.x || local.y != want.y) {
        // The layout is flat; z stays as it was set on the Transform.
        t.SetLocalPosition({want.x, want.y, local.z});
    }
    written_ = want;
    hasWritten_ = true;
}

void RectTransform::RefreshChildren(const Rect& ownRect) const {
    for (const auto& child : GetSceneObject().Children()) {
        if (auto* rt = child->GetComponent<RectTransform>()) {
            // Each rect is placed before its own children and hands them its rect, which saves
            // every child the climb to the root. A child without a RectTransform ends its branch.
            rt->RefreshChildren(rt->LayOutIn(ownRect));
        }
    }
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
    const Rect r = Refresh();
    const Transform& t = GetTransform();
    auto at = [&](float x, float y) { return Vector2(t.TransformPoint({x, y, 0.0f})); };
    const Vector2 min = r.Min();
    const Vector2 max = r.Max();
    return {at(min.x, min.y), at(min.x, max.y), at(max.x, max.y), at(max.x, min.y)};
}

Rect RectTransform::ScreenRect() const {
    const std::array<Vector2, 4> c = ScreenCorners();
    Vector2 min = c[0];
    Vector2 max = c[0];
    // A rotated rect's corners can be extreme in any order, so the box is taken over all four.
    for (const Vector2& p : c) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return Rect::FromMinMax(min, max);
}

Vector2 RectTransform::ScreenToLocal(const Vector2& screen) const {
    // Places the ancestors and this rect first, as the inverse below reads their transforms.
    Refresh();
    return Vector2(GetTransform().InverseTransformPoint({screen.x, screen.y, 0.0f}));
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const {
    const Rect r = Refresh();
    return r.Contains(Vector2(GetTransform().InverseTransformPoint({screen.x, screen.y, 0.0f})));
}

Canvas* RectTransform::GetRootCanvas() const {
    Canvas* root = nullptr;
    for (const RectTransform* rt = this; rt; rt = rt->ParentRect()) {
        // Later finds replace earlier ones, so with nested canvases the outermost wins. The climb
        // ends at a parent without a RectTransform.
        if (Canvas* c = rt->canvas_.Get()) root = c;
    }
    return root;
}

}  // namespace engine
