/*
 * Runs the life of one floating text. PopupController calls Show with a pooled object; Show places
 * it and starts a routine that later hands the object back through the same controller, so
 * `controller` has to be set before the routine starts.
 */
#include "game/Popup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/PopupController.h"

namespace vantry {

void Popup::OnEnable() {
    if (!textMesh) textMesh = GetComponentInChildren<engine::TextMesh>(true);
}

void Popup::Show(PopupController& popupController, const engine::Vector3& position,
                 const std::string& text, const engine::Color& color, float time,
                 float freezeTime) {
    controller = &popupController;
    // Activating first lets OnEnable find `textMesh`, which is written below.
    GetSceneObject().SetActive(true);
    GetTransform().SetPosition(position);
    textMesh->color = color;
    textMesh->text = text;
    StartRoutine(FadeOutSmoothly(color, time, freezeTime));
}

engine::Routine Popup::FadeOutSmoothly(engine::Color color, float time, float freezeTime) {
    float t = 0.0f;
    engine::Color working = color;
    while (true) {
        // Both times add up: `time` 1 and `freezeTime` 0.5 keep the text out for 1.5 s.
        if (!(t < time + freezeTime)) {
            // After this call the object belongs to the pool again, so the routine ends without
            // touching it.
            controller->Release(GetSceneObject());
            co_return;
        }
        GetTransform().LookAt(controller->gameCamera->GetTransform());
        t += engine::Time::DeltaTime();
        if (t > freezeTime) {
            GetTransform().Translate(engine::Vec3::Up * (speed * engine::Time::DeltaTime()));
            working.a = 1.0f - engine::Clamp01(t / time);
            textMesh->color = working;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace vantry
