#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Camera;
}

namespace vantry {

// Shows short floating texts in the world (damage numbers, coin gains) from the pool "Popup".
class PopupController : public engine::Behaviour {
public:
    static constexpr const char* kPoolName = "Popup";

    std::vector<engine::Ref<engine::SceneObject>> popups;
    engine::Ref<engine::Camera> gameCamera;  // scene data: the camera the texts turn to

    // One floating text at a world position; `time` and `freezeTime` in seconds.
    void Show(const engine::Vector3& position, const std::string& text, const engine::Color& color,
              float time, float freezeTime);
    // Takes a floating text back to the pool.
    void Release(engine::SceneObject& gameobj);

protected:
    void Start() override { popups.clear(); }
};

}  // namespace vantry
