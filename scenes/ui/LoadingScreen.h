#pragma once

namespace engine {
class SceneObject;
}

namespace vantry {

class SceneLoader;

}  // namespace vantry

namespace vantry::scenes::ui {

// The loading screen every way out of a scene shows: a backdrop over the whole window, the
// localized "Loading..." and the loader's progress bar. Build it last on `canvas` (a 1920×1080
// layout), so it is drawn over everything; it is a modal screen, so nothing can be pressed once
// a scene is on its way. Wires `loader.loading` and `loader.loadingProgress`; starts hidden.
void BuildLoadingScreen(engine::SceneObject& canvas, SceneLoader& loader);

}  // namespace vantry::scenes::ui
