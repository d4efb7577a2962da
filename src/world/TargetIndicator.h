#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "world/TargetPointer.h"

namespace engine {
class Camera;
class Image;
class SceneObject;
class Sprite;
class Text;
}  // namespace engine

namespace vantry {

// The mission's next target on the display: while the game camera sees it, a marker over it;
// while it is off the screen (or behind the camera), an arrow at the screen's edge pointing the
// way. Both show the distance from the hero in metres and an icon of what the target is (the
// map's mark), so neither the way nor the kind is told by colour alone. The target is the one
// the hero's TargetPointer picked; with none (score missions, the tutorial) or one within
// `hideWithin` of the hero, nothing shows. Placed in LateUpdate, after the camera moved; it
// lives on a root canvas, whose world positions are screen pixels.
class TargetIndicator : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<TargetPointer> pointer;
    engine::Ref<engine::Camera> gameCamera;
    // Placed with its pivot on the target's screen point (the marker draws above it).
    engine::Ref<engine::SceneObject> marker;
    engine::Ref<engine::Text> markerDistance;
    engine::Ref<engine::Image> markerIcon;
    // Placed on the screen's edge; `arrow`, drawn pointing up, is turned to point the way, and
    // `arrowLabel` (not turned) sits `labelInside` canvas units nearer the middle.
    engine::Ref<engine::SceneObject> edge;
    engine::Ref<engine::SceneObject> arrow;
    engine::Ref<engine::SceneObject> arrowLabel;
    engine::Ref<engine::Text> edgeDistance;
    engine::Ref<engine::Image> edgeIcon;
    std::map<TargetPointer::TargetKind, engine::Ref<engine::Sprite>> kindIcons;
    // Canvas units kept free at the screen's sides, bottom and top (the display's top rows):
    // a target's point outside that frame counts as off the screen.
    float insetSide = 90.0f;
    float insetBottom = 90.0f;
    float insetTop = 250.0f;
    // Canvas units a shown marker may go past that frame before the arrow takes over, so a
    // target on the frame's edge (shaken by the camera) does not flicker between the two.
    float keepMarker = 30.0f;
    float labelInside = 95.0f;
    // Metres over a car's, a pedestrian's or a coin's position the marker points at; a ring's
    // middle is pointed at as it is.
    float aboveTarget = 1.8f;
    float hideWithin = 3.5f;  // metres from the hero

    bool MarkerShowing() const;
    bool ArrowShowing() const;
    // The way the edge arrow points on the screen (a unit vector, y up).
    engine::Vector2 ArrowDirection() const { return direction_; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Show(bool onScreen, bool offScreen);
    void SetDistance(int metres);
    void SetIcon(TargetPointer::TargetKind kind);

    engine::Vector2 direction_{0.0f, 1.0f};
    int shownMetres_ = -1;
    TargetPointer::TargetKind shownKind_ = TargetPointer::TargetKind::None;
};

}  // namespace vantry
