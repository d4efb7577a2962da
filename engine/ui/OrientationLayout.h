#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class RectTransform;

// A second arrangement of a canvas's rects for a screen taller than wide (a phone held upright,
// a narrow browser window). While UiSystem's screen is taller than wide, each rect given here
// takes its portrait place, or is fitted: laid out `fitWidth` canvas units wide (or as wide as
// the canvas, if that is more) and as tall as the canvas allows at that width, then scaled down
// as one to the canvas's width, so a layout made for a wide screen shows whole. A fit may also
// spread its rows: the widgets anchored at its middle height (and those of panels stretched over
// it) move `spread` times as far from the middle, into the height the upright screen has. On a
// wide screen every rect is as it was built. Looked at once a frame (a window can be turned or
// resized at any time); add the rects once they are built.
class OrientationLayout final : public Behaviour {
public:
    bool IsBuiltIn() const override { return true; }

    // A point-anchored place, as RectTransform::PlaceAt takes it.
    struct Place {
        Vector2 anchor{0.5f, 0.5f};
        Vector2 offset{0.0f, 0.0f};
        Vector2 size{100.0f, 100.0f};
    };
    // Scene data, set by the builders; what `rect` is now is kept as its wide arrangement.
    void AddPortraitPlace(RectTransform& rect, const Place& place);
    void AddPortraitFit(RectTransform& rect, float fitWidth, float spread = 1.0f);

    // Whether the portrait arrangement is the one applied.
    bool IsPortrait() const { return portrait_; }
    // Applies the arrangement for the screen now; done on Start and whenever the screen's size
    // changes.
    void Apply();

protected:
    void Start() override;
    void Update() override;

private:
    struct Entry {
        Ref<RectTransform> rect;
        bool fit = false;
        bool spreadOnly = false;  // a widget of a spread fit: only its height from the middle
        float spread = 1.0f;
        Place place;
        float fitWidth = 0.0f;
        // As built.
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Vector3 scale{1.0f};
    };
    Entry& Add(RectTransform& rect);
    void AddSpread(RectTransform& within, float spread);

    std::vector<Entry> entries_;
    Vector2 appliedFor_{0.0f, 0.0f};
    bool portrait_ = false;
};

}  // namespace engine
