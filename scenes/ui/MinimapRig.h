#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Scene;
class SceneObject;
class Transform;
class Camera;
class Sprite;
}  // namespace engine

namespace vantry {

class GameTimeController;
class MapController;
class MapObject;

}  // namespace vantry

namespace vantry::scenes::ui {

// Where the city map looks and what only it sees.
struct MinimapOptions {
    engine::Vector3 centre{0.0f, 0.0f, 0.0f};  // of the area shown, world units
    float halfSize = 150.0f;                   // half the side of the square area shown
    // Markers live on this layer; the map camera renders it and the game camera must not.
    int markerLayer = 15;
    int pictureSize = 512;  // pixels of the render texture
};

// What a mark on the map stands for. Each has its own shape (not only its colour) and the
// legend beside the map names them.
enum class MapMark { Hero, Car, Person, Coin, Jetpack, Ring };

struct MinimapRig {
    engine::Ref<MapController> map;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::SceneObject> window;
};

// The city map of a mission: a top-down orthographic camera rendering into a texture
// ("MinimapView", registered with the user interface), a window on `canvas` (a 1920×1080
// layout) showing it with a close button and a legend of the marks, an open button at the top
// right of the display, and the MapController that switches them, pausing through `time`.
MinimapRig BuildMinimap(engine::Scene& scene, engine::SceneObject& canvas, GameTimeController& time,
                        const MinimapOptions& options = {});

// A marker on the map layer following `target` (MapObject): the flat sign of `mark` turned the
// way the target faces, over the roofs.
MapObject& AddMapMarker(engine::Scene& scene, engine::Transform& target, MapMark mark,
                        const MinimapOptions& options = {});

// The flat sign of `mark` on `markerLayer`, as a child high over `owner`: it goes where its
// owner goes and is seen only by the map camera (cars, pedestrians, pick-ups, rings). Named
// "MapMarker".
engine::SceneObject& AddMapMarkerChild(engine::SceneObject& owner, MapMark mark, int markerLayer);

// The colour a mark is filled with (its outline is dark), for tests and pictures.
engine::Color MapMarkColour(MapMark mark);
// The mark as an interface picture (the legend's icons), made once per engine.
engine::Sprite& MapMarkSprite(MapMark mark);

}  // namespace vantry::scenes::ui
