#include "scenes/ui/UiKit.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TextAnchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vantry::scenes::ui {

engine::Canvas& MakeCanvas(engine::SceneObject& object, int sortOrder) {
    engine::RectTransform::Require(object);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1920.0f, 1080.0f};
    canvas.matchWidthOrHeight = 0.5f;
    return canvas;
}

engine::SceneObject& MakePanel(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& o = parent.CreateChild(name);
    engine::RectTransform::Require(o).FillParent();
    return o;
}

engine::Text& MakeText(engine::SceneObject& parent, const std::string& name,
                       const engine::Vector2& anchor, const engine::Vector2& offset,
                       const engine::Vector2& size, int fontSize, const std::string& text) {
    engine::SceneObject& o = parent.CreateChild(name);
    engine::RectTransform::Require(o).PlaceAt(anchor, offset, size);
    auto& t = o.AddComponent<engine::Text>();
    t.fontSize = fontSize;
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    t.SetText(text);
    return t;
}

engine::Image& MakeImage(engine::SceneObject& parent, const std::string& name,
                         const engine::Vector2& anchor, const engine::Vector2& offset,
                         const engine::Vector2& size, const engine::Color& color) {
    engine::SceneObject& o = parent.CreateChild(name);
    engine::RectTransform::Require(o).PlaceAt(anchor, offset, size);
    auto& image = o.AddComponent<engine::Image>();
    image.color = color;
    return image;
}

engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name,
                           const engine::Vector2& anchor, const engine::Vector2& offset,
                           const engine::Vector2& size, const std::string& label) {
    engine::Image& background =
        MakeImage(parent, name, anchor, offset, size, engine::Color{0.95f, 0.75f, 0.2f, 1.0f});
    engine::SceneObject& o = background.GetSceneObject();
    auto& button = o.AddComponent<engine::Button>();
    button.targetGraphic = &background;
    engine::Text& text = MakeText(o, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, size,
                                  static_cast<int>(size.y * 0.45f), label);
    text.color = engine::Color::Black();
    return button;
}

}  // namespace vantry::scenes::ui
