#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/GameTimeController.h"

namespace vantry {

// Opens and closes the city map: a window showing what the map camera renders. The game is
// paused while the map is open, and the map camera renders only then. Closing always resumes
// at normal speed, whatever the time scale was before opening.
class MapController : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::Camera> renderCamera;
    engine::Ref<engine::SceneObject> mapGameobject;  // the map window
    engine::Ref<engine::Button> openButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<GameTimeController> time;

    // Shows or hides the window and switches the map camera with it.
    void EnableMap(bool enable);

protected:
    void Start() override;
};

}  // namespace vantry
