/*
 * Records rects as they were built and switches them between that wide arrangement and a portrait
 * one. Add stores the rect's layout at that moment, so it must run before Apply has changed the
 * rect. Update compares the screen's size with the one last applied and calls Apply when they
 * differ. Apply works from the stored values, so repeated turns of the screen do not add up.
 */
#include "engine/ui/OrientationLayout.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

OrientationLayout::Entry& OrientationLayout::Add(RectTransform& rect) {
    Entry& e = entries_.emplace_back();
    e.rect = &rect;
    e.anchorMin = rect.AnchorMin();
    e.anchorMax = rect.AnchorMax();
    e.pivot = rect.Pivot();
    e.sizeDelta = rect.SizeDelta();
    e.anchoredPosition = rect.AnchoredPosition();
    e.scale = rect.GetTransform().LocalScale();
    appliedFor_ = {0.0f, 0.0f};  // applied afresh with the next frame
    return e;
}

void OrientationLayout::AddPortraitPlace(RectTransform& rect, const Place& place) {
    Add(rect).place = place;
}

void OrientationLayout::AddPortraitFit(RectTransform& rect, float fitWidth, float spread) {
    Entry& e = Add(rect);
    e.fit = true;
    e.fitWidth = fitWidth;
    // `e` must not be used after this: AddSpread appends to entries_, which can move the entries
    // in memory.
    if (spread != 1.0f) AddSpread(rect, spread);
}

void OrientationLayout::AddSpread(RectTransform& within, float spread) {
    for (const auto& child : within.GetSceneObject().Children()) {
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        const Vector2 min = rect->AnchorMin();
        const Vector2 max = rect->AnchorMax();
        if (min == Vector2{0.0f, 0.0f} && max == Vector2{1.0f, 1.0f}) {
            AddSpread(*rect, spread);  // a panel over the whole: its rows are the fit's rows
        } else if (min == max && min.y == 0.5f) {
            // Anchored at a point at middle height, the widget's anchored y is its pivot's
            // distance from the middle, which Apply can simply multiply.
            Entry& e = Add(*rect);
            e.spreadOnly = true;
            e.spread = spread;
        }
    }
}

void OrientationLayout::Start() {
    Apply();
}

void OrientationLayout::Update() {
    if (UiSystem::Get().ScreenSize() != appliedFor_) Apply();
}

void OrientationLayout::Apply() {
    const Vector2 screen = UiSystem::Get().ScreenSize();
    appliedFor_ = screen;
    portrait_ = screen.y > screen.x;
    for (Entry& e : entries_) {
        if (!e.rect) continue;
        RectTransform& rect = *e.rect;
        Transform& transform = rect.GetTransform();
        if (!portrait_) {
            rect.SetPivot(e.pivot);
            rect.SetLayout(e.anchorMin, e.anchorMax, e.sizeDelta, e.anchoredPosition);
            transform.SetLocalScale(e.scale);
        } else if (e.spreadOnly) {
            rect.SetAnchoredPosition({e.anchoredPosition.x, e.anchoredPosition.y * e.spread});
        } else if (!e.fit) {
            rect.PlaceAt(e.place.anchor, e.place.offset, e.place.size);
            transform.SetLocalScale(e.scale);
        } else {
            const SceneObject* parent = rect.GetSceneObject().Parent();
            const auto* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
            // With no parent rect there is no room to measure, so the rect stays as it is.
            if (!parentRect) continue;
            const Vector2 room = parentRect->Size();
            // A fit of 1600 in a parent 1000 wide and 1800 tall: scale 0.625, laid out 1600 by
            // 2880, which shrinks to exactly 1000 by 1800.
            const float scale = e.fitWidth > room.x ? room.x / e.fitWidth : 1.0f;
            rect.SetPivot({0.5f, 0.5f});
            rect.SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, room / scale, {0.0f, 0.0f});
            transform.SetLocalScale({e.scale.x * scale, e.scale.y * scale, e.scale.z});
        }
    }
}

}  // namespace engine
