#include "scenes/templates/PopupTemplate.h"

#include "engine/core/SceneObject.h"
#include "engine/render/TextMesh.h"
#include "game/Popup.h"

namespace vantry::scenes {

engine::ObjectTemplate RegisterPopupTemplate(engine::TemplateRegistry& registry) {
    return registry.Register("Popup", [](engine::SceneObject& root) {
        auto& popup = root.AddComponent<Popup>();
        popup.speed = 1.5f;
        // The popup turns its forward to the camera; text reads from behind its plane, so the
        // text child faces the other way.
        engine::SceneObject& label = root.CreateChild("Text");
        label.GetTransform().SetLocalRotation(engine::QuatFromEuler({0.0f, 180.0f, 0.0f}));
        auto& text = label.AddComponent<engine::TextMesh>();
        text.characterSize = 0.6f;
        text.anchor = engine::TextAnchor::MiddleCenter;
        text.alignment = engine::TextAlignment::Center;
        popup.textMesh = &text;
    });
}

}  // namespace vantry::scenes
