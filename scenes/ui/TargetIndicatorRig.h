#pragma once

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace vantry {

class TargetIndicator;
class TargetPointer;

}  // namespace vantry

namespace vantry::scenes::ui {

// The display's pointer to what the mission wants next (TargetIndicator) on `canvas` (a
// 1920×1080 layout): a golden pin over the target with its distance and the map's mark of its
// kind, or a golden arrow at the screen's edge with the same; the target as `pointer` picks it,
// seen through `gameCamera`. None of it takes the pointer.
TargetIndicator& BuildTargetIndicator(engine::SceneObject& canvas, TargetPointer& pointer,
                                      engine::Camera& gameCamera);

}  // namespace vantry::scenes::ui
