#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Canvas* RootCanvasAt(const SceneObject& o) {
    Canvas* c = o.GetComponent<Canvas>();
    return c && c->IsRootCanvas() ? c : nullptr;
}

// The children's transforms hang from this rect: keep them in step when it changes.
void RefreshChildren(const SceneObject& o) {
    for (const auto& child : o.Children()) {
        if (auto* rt = child->GetComponent<RectTransform>()) {
            rt->Refresh();
            RefreshChildren(*child);
        }
    }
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
    Refresh();
    anchorMin_ = min;
    anchorMax_ = max;
    Refresh();
    RefreshChildren(GetSceneObject());
}

void RectTransform::SetPivot(const Vector2& pivot) {
    Refresh();
    pivot_ = pivot;
    Refresh();
    RefreshChildren(GetSceneObject());
}

Vector2 RectTransform::AnchoredPosition() const {
    Refresh();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    // Take up any move made through the Transform first, so it does not undo this one.
    Refresh();
    anchoredPosition_ = position;
    Refresh();
}

void RectTransform::SetSizeDelta(const Vector2& sizeDelta) {
    Refresh();
    sizeDelta_ = sizeDelta;
    Refresh();
    RefreshChildren(GetSceneObject());
}

void RectTransform::FillParent(float left, float right, float bottom, float top) {
    Refresh();
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    sizeDelta_ = {-(left + right), -(bottom + top)};
    // The pivot's place inside the inset rect, measured from the anchors' reference point.
    anchoredPosition_ = {left * (1.0f - pivot_.x) - right * pivot_.x,
                         bottom * (1.0f - pivot_.y) - top * pivot_.y};
    Refresh();
    RefreshChildren(GetSceneObject());
}

void RectTransform::PlaceAt(const Vector2& anchor, const Vector2& offset, const Vector2& size) {
    Refresh();
    anchorMin_ = anchor;
    anchorMax_ = anchor;
    pivot_ = anchor;
    sizeDelta_ = size;
    anchoredPosition_ = offset;
    Refresh();
    RefreshChildren(GetSceneObject());
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 delta = sizeDelta_;
    delta[axis] = size - ParentSize()[axis] * (anchorMax_[axis] - anchorMin_[axis]);
    SetSizeDelta(delta);
}

const RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = GetSceneObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->LocalRect().Size() : Vector2(0.0f);
}

Rect RectTransform::ParentLocalRect() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->LocalRect() : Rect{};
}

Rect RectTransform::LocalRect() const {
    Vector2 size;
    if (Canvas* canvas = RootCanvasAt(GetSceneObject())) {
        size = canvas->Size();
    } else {
        size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::Refresh() const {
    if (Canvas* canvas = RootCanvasAt(GetSceneObject())) {
        canvas->PlaceRoot();
        return;
    }
    if (const RectTransform* parent = ParentRect()) parent->Refresh();
    WriteTransform(ParentLocalRect());
}

void RectTransform::WriteTransform(const Rect& parentRect) const {
    Transform& t = GetTransform();
    const Vector3 local = t.LocalPosition();
    const Vector2 reference =
        parentRect.Min() + parentRect.Size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    if (hasWritten_ && (local.x != written_.x || local.y != written_.y)) {
        anchoredPosition_ = Vector2(local) - reference;
    }
    const Vector2 want = reference + anchoredPosition_;
    if (!hasWritten_ || local.x != want.x || local.y != want.y) {
        t.SetLocalPosition({want.x, want.y, local.z});
    }
    written_ = want;
    hasWritten_ = true;
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
    Refresh();
    const Rect r = LocalRect();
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
    for (const Vector2& p : c) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return Rect::FromMinMax(min, max);
}

Vector2 RectTransform::ScreenToLocal(const Vector2& screen) const {
    Refresh();
    return Vector2(GetTransform().InverseTransformPoint({screen.x, screen.y, 0.0f}));
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const {
    return LocalRect().Contains(ScreenToLocal(screen));
}

Canvas* RectTransform::GetRootCanvas() const {
    Canvas* root = nullptr;
    for (SceneObject* o = &GetSceneObject(); o; o = o->Parent()) {
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    }
    return root;
}

}  // namespace engine
