#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class TextMesh;
}

namespace vantry {

class PopupController;

// A floating text in the world (a pooled object): it turns to the game camera, waits
// `freezeTime`, then rises and fades over `time` seconds of scaled time and goes back to the
// pool.
class Popup : public engine::Behaviour {
public:
    float speed = 1.0f;  // units per second upwards; scene data of the template
    engine::Ref<engine::TextMesh> textMesh;
    engine::Ref<PopupController> controller;

    void Show(PopupController& controller, const engine::Vector3& position, const std::string& text,
              const engine::Color& color, float time, float freezeTime);

protected:
    void OnEnable() override;

private:
    engine::Routine FadeOutSmoothly(engine::Color color, float time, float freezeTime);
};

}  // namespace vantry
