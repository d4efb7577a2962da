#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Scene;
class SceneObject;
class Transform;
class Camera;
}  // namespace engine
class GameTimeController;
class MapController;
class MapObject;

namespace vantry::scenes::ui {

// Where the city map looks and what only it sees.
struct MinimapOptions {
    engine::Vector3 centre{0.0f, 0.0f, 0.0f};  // of the area shown, world units
    float halfSize = 150.0f;                   // half the side of the square area shown
    // Markers live on this layer; the map camera renders it and the game camera must not.
    int markerLayer = 15;
    int pictureSize = 512;  // pixels of the render texture
};

struct MinimapRig {
    engine::Ref<MapController> map;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::SceneObject> window;
};

// The city map of a mission: a top-down orthographic camera rendering into a texture
// ("MinimapView", registered with the user interface), a window on `canvas` (a 1920×1080
// layout) showing it with a close button, an open button at the top right of the display, and
// the MapController that switches them, pausing through `time`.
MinimapRig BuildMinimap(engine::Scene& scene, engine::SceneObject& canvas, GameTimeController& time,
                        const MinimapOptions& options = {});

// A marker on the map layer following `target` (MapObject): a flat arrow in `color` turned
// the way the target faces, big enough to read from the map's height.
MapObject& AddMapMarker(engine::Scene& scene, engine::Transform& target, const engine::Color& color,
                        const MinimapOptions& options = {});

// A flat disc in `color`, `radius` metres, on `markerLayer`, as a child high over `owner`: it
// goes where its owner goes and is seen only by the map camera (cars, pedestrians, pick-ups,
// rings). Named "MapMarker".
engine::SceneObject& AddMapMarkerChild(engine::SceneObject& owner, const engine::Color& color,
                                       float radius, int markerLayer);

}  // namespace vantry::scenes::ui
