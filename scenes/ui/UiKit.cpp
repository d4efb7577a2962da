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

engine::Image& MakeFill(engine::SceneObject& parent, const std::string& name,
                        const engine::Color& color) {
    auto& image = MakePanel(parent, name).AddComponent<engine::Image>();
    image.color = color;
    return image;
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
