#include "scenes/ui/UiKit.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyLabel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vantry::scenes::ui {

engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name,
                           const engine::Vector2& anchor, const engine::Vector2& offset,
                           const engine::Vector2& size, const std::string& label,
                           float labelFraction) {
    return engine::widgets::MakeButton(parent, name, anchor, offset, size, label, kButtonFace,
                                       labelFraction);
}

engine::Image& MakeShade(engine::SceneObject& parent, const engine::Color& color) {
    engine::Image& shade = MakeImage(parent, "Shade", {0.5f, 0.5f}, {0.0f, 0.0f}, {0, 0}, color);
    engine::RectTransform::Require(shade.GetSceneObject()).FillParent();
    return shade;
}

engine::Text& MakeKeyLabel(engine::SceneObject& parent, const std::string& name,
                           const engine::Vector2& anchor, const engine::Vector2& offset,
                           const engine::Vector2& size, std::vector<std::string> buttons,
                           const engine::Color& color) {
    engine::Text& text =
        MakeText(parent, name, anchor, offset, size, static_cast<int>(size.y * 0.8f), "", color);
    text.GetSceneObject().AddComponent<engine::KeyLabel>().buttons = std::move(buttons);
    return text;
}

}  // namespace vantry::scenes::ui
