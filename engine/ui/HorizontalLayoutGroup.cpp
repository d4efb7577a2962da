/*
 * Lays out a group's children in a row, left to right from the top left corner. SetLayout takes
 * the children from LaidOutChildren, asks SizesFor for their size limits on each axis, and fills
 * one Placement per child, first across the width, then the height. The rects are written at the
 * end through Apply, after both passes have read the children's current sizes.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Low bound first, so a min above the max wins.
float ClampLowFirst(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

// Where the group puts one child: its size and the place of its rect's near edge, measured from
// the group's left (x) and top (y) edges.
struct Placement {
    Vector2 size{0.0f};
    Vector2 edge{0.0f};
    // Stays 1 on an axis where the group does not count the child's own scale.
    Vector2 scale{1.0f};
};

// Turns the near edge into a pivot position. y points up, so going down from the top is negative:
// edge (10, 5), size (100, 40), a centred pivot and scale 1 give (60, -25). The size is passed on
// unscaled; scale affects just the pivot offset.
void Apply(RectTransform& child, const Placement& p) {
    const Vector2 pivot = child.Pivot();
    const Vector2 position{p.edge.x + p.size.x * pivot.x * p.scale.x,
                           -p.edge.y - p.size.y * (1.0f - pivot.y) * p.scale.y};
    child.SetLayout({0.0f, 1.0f}, {0.0f, 1.0f}, p.size, position);
}

}  // namespace

// A disabled element counts as none, so its ignoreLayout has no effect either.
const LayoutElement* HorizontalLayoutGroup::ElementOf(const RectTransform& child) {
    const LayoutElement* e = child.layoutElement_.Get();
    return e && e->IsActiveAndEnabled() ? e : nullptr;
}

HorizontalLayoutGroup::ChildSizes HorizontalLayoutGroup::SizesFor(const RectTransform& child,
                                                                  int axis, bool control,
                                                                  bool forceExpand) {
    // `axis` is 0 for width and 1 for height. Without control, the child's own size is both min
    // and preferred, so it is never squeezed.
    ChildSizes s;
    if (control) {
        const LayoutElement* e = ElementOf(child);
        float graphicPreferred = 0.0f;
        // With several graphics on one object, the largest wish counts.
        for (const Ref<Graphic>& g : child.graphics_) {
            if (g && g->IsActiveAndEnabled()) {
                graphicPreferred = std::max(graphicPreferred, g->PreferredSize()[axis]);
            }
        }
        // A negative value on the element means "not set" and takes the fallback.
        auto pick = [](float own, float fallback) { return own >= 0.0f ? own : fallback; };
        s.min = e ? pick(axis == 0 ? e->minWidth : e->minHeight, 0.0f) : 0.0f;
        s.preferred = e ? pick(axis == 0 ? e->preferredWidth : e->preferredHeight, graphicPreferred)
                        : graphicPreferred;
        // Keeps preferred from falling below min: minWidth 50 with a graphic wanting 30 gives 50.
        s.preferred = std::max(s.min, s.preferred);
        s.flexible = e ? pick(axis == 0 ? e->flexibleWidth : e->flexibleHeight, 0.0f) : 0.0f;
    } else {
        s.min = child.SizeDelta()[axis];
        s.preferred = s.min;
    }
    if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

std::vector<RectTransform*> HorizontalLayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : GetSceneObject().Children()) {
        if (!child->ActiveInHierarchy()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        const LayoutElement* e = ElementOf(*rt);
        if (e && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    // Reversed after filtering; this changes the places in the row, not the scene order.
    if (reverseArrangement) std::reverse(out.begin(), out.end());
    return out;
}

void HorizontalLayoutGroup::SetLayout() {
    const Vector2 size = RectTransform::Require(GetSceneObject()).Size();
    const std::vector<RectTransform*> children = LaidOutChildren();
    if (children.empty()) return;
    std::vector<Placement> placements(children.size());
    const float horizontalPadding = padding.left + padding.right;
    const float verticalPadding = padding.top + padding.bottom;
    auto startOffset = [&](int axis, float requiredWithoutPadding) {
        const float required =
            requiredWithoutPadding + (axis == 0 ? horizontalPadding : verticalPadding);
        // Negative when the content is too big; it then sticks out on both sides according to the
        // alignment.
        const float surplus = size[axis] - required;
        const float alignment = axis == 0 ? HorizontalFraction(childAlignment)
                                          : VerticalFractionFromTop(childAlignment);
        return (axis == 0 ? padding.left : padding.top) + surplus * alignment;
    };

    // Along the row.
    {
        std::vector<ChildSizes> sizes;
        float totalMin = horizontalPadding;
        float totalPreferred = horizontalPadding;
        float totalFlexible = 0.0f;
        for (RectTransform* c : children) {
            const ChildSizes s = SizesFor(*c, 0, childControlWidth, childForceExpandWidth);
            const float scale = childScaleWidth ? c->GetTransform().LocalScale().x : 1.0f;
            totalMin += s.min * scale + spacing;
            totalPreferred += s.preferred * scale + spacing;
            totalFlexible += s.flexible * scale;
            sizes.push_back(s);
        }
        // The loop added one spacing per child, but there are gaps just between them. The early
        // return for an empty list ensures there is one to take off.
        totalMin -= spacing;
        totalPreferred -= spacing;
        totalPreferred = std::max(totalMin, totalPreferred);

        float pos = padding.left;
        float flexibleMultiplier = 0.0f;
        const float surplus = size.x - totalPreferred;
        if (surplus > 0.0f) {
            if (totalFlexible == 0.0f) {
                // startOffset adds the padding itself, so it is taken out here. With flexible
                // children there is no free space left to align.
                pos = startOffset(0, totalPreferred - horizontalPadding);
            } else if (totalFlexible > 0.0f) {
                // Width per unit of flexibility: a surplus of 100 over flexible 1 and 3 gives 25,
                // so they grow by 25 and 75.
                flexibleMultiplier = surplus / totalFlexible;
            }
        }
        float minToPreferred = 0.0f;
        // Equal totals would divide by zero. Otherwise, totals of 100 and 300 in a width of 200
        // give 0.5, and a child with min 40 and preferred 100 gets 70. Below the total min the
        // factor is 0 and the row overflows.
        if (totalMin != totalPreferred) {
            minToPreferred = Clamp01((size.x - totalMin) / (totalPreferred - totalMin));
        }
        const float alignment = HorizontalFraction(childAlignment);
        for (std::size_t i = 0; i < children.size(); ++i) {
            RectTransform& c = *children[i];
            const ChildSizes& s = sizes[i];
            const float scale = childScaleWidth ? c.GetTransform().LocalScale().x : 1.0f;
            const float childSize =
                s.min + (s.preferred - s.min) * minToPreferred + s.flexible * flexibleMultiplier;
            Placement& p = placements[i];
            p.scale.x = scale;
            if (childControlWidth) {
                p.size.x = childSize;
                p.edge.x = pos;
            } else {
                p.size.x = c.SizeDelta().x;
                // The child keeps its width and is aligned within its slot: 80 wide in a slot of
                // 120 at alignment 0.5 starts 20 in.
                p.edge.x = pos + (childSize - p.size.x) * alignment;
            }
            // Sizes are unscaled, so the scale comes in here, as it did in the totals.
            pos += childSize * scale + spacing;
        }
    }

    // Across the row: each child in the full height, less padding.
    const float inner = size.y - verticalPadding;
    const float alignment = VerticalFractionFromTop(childAlignment);
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        const ChildSizes s = SizesFor(*c, 1, childControlHeight, childForceExpandHeight);
        const float scale = childScaleHeight ? c->GetTransform().LocalScale().y : 1.0f;
        // A flexible child may fill the inner height, others stop at preferred. With height 100
        // and padding 10 + 10, inner is 80: min 20 and preferred 50 give 50, or 80 if flexible.
        const float required =
            ClampLowFirst(inner, s.min, s.flexible > 0.0f ? size.y : s.preferred);
        // Continuing with 50 at scale 1: 70 with padding, surplus 30, so alignment 0.5 starts the
        // child at 10 + 15 = 25 from the top.
        const float start = startOffset(1, required * scale);
        Placement& p = placements[i];
        p.scale.y = scale;
        if (childControlHeight) {
            p.size.y = required;
            p.edge.y = start;
        } else {
            p.size.y = c->SizeDelta().y;
            p.edge.y = start + (required - p.size.y) * alignment;
        }
    }
    for (std::size_t i = 0; i < children.size(); ++i)
        Apply(*children[i], placements[i]);
}

}  // namespace engine
