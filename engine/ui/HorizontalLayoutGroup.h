#pragma once

#include <vector>

#include "engine/core/TextAnchor.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class LayoutElement;
class RectTransform;

// Insets in canvas units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Places its active children left to right inside its rect, less `padding`, `spacing` apart.
// Children keep their own sizes unless the group controls them; then each gets its min size, up
// to its preferred size as room allows, plus a share of what is left by its flexible size
// (LayoutElement, or the size of its graphic). Force-expand counts every child as flexible (1),
// so with controlled sizes children grow to fill the row and without they spread out, each in
// its cell. `childAlignment` places the row, and each child in its cell, when there is room to
// spare. Children are anchored at the group's upper-left corner. The layout pass places them
// every frame; SetLayout() does it now.
class HorizontalLayoutGroup final : public LayoutGroup {
public:
    // Scene data.
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool reverseArrangement = false;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childScaleWidth = false;  // a child's scale counts towards its size
    bool childScaleHeight = false;

    void SetLayout() override;

private:
    // What a child takes along one axis.
    struct ChildSizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    static ChildSizes SizesFor(const RectTransform& child, int axis, bool control,
                               bool forceExpand);
    static const LayoutElement* ElementOf(const RectTransform& child);
    std::vector<RectTransform*> LaidOutChildren() const;
};

}  // namespace engine
