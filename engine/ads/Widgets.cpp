#include "engine/ads/Widgets.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextAnchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ads_widgets {

SceneObject& MakeOverlay(const std::string& name, int sortOrder) {
    SceneObject& root = CreateObject(name);
    RectTransform::Require(root);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1920.0f, 1080.0f};
    canvas.matchWidthOrHeight = 0.5f;
    DontDestroyOnLoad(root);
    return root;
}

Image& MakeRect(SceneObject& parent, const std::string& name, const Vector2& anchor,
                const Vector2& offset, const Vector2& size, const Color& color,
                bool blocksPointer) {
    SceneObject& o = parent.CreateChild(name);
    RectTransform::Require(o).PlaceAt(anchor, offset, size);
    auto& image = o.AddComponent<Image>();
    image.color = color;
    image.raycastTarget = blocksPointer;
    return image;
}

Image& MakeFill(SceneObject& parent, const std::string& name, const Color& color,
                bool blocksPointer) {
    SceneObject& o = parent.CreateChild(name);
    RectTransform::Require(o).FillParent();
    auto& image = o.AddComponent<Image>();
    image.color = color;
    image.raycastTarget = blocksPointer;
    return image;
}

Text& MakeLabel(SceneObject& parent, const std::string& name, const Vector2& anchor,
                const Vector2& offset, const Vector2& size, int fontSize, const std::string& text,
                const Color& color) {
    SceneObject& o = parent.CreateChild(name);
    RectTransform::Require(o).PlaceAt(anchor, offset, size);
    auto& label = o.AddComponent<Text>();
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    label.color = color;
    label.SetText(text);
    return label;
}

Button& MakeTextButton(SceneObject& parent, const std::string& name, const Vector2& anchor,
                       const Vector2& offset, const Vector2& size, const std::string& label) {
    Image& background =
        MakeRect(parent, name, anchor, offset, size, Color{0.92f, 0.92f, 0.92f, 1.0f}, true);
    SceneObject& o = background.GetSceneObject();
    auto& button = o.AddComponent<Button>();
    button.targetGraphic = &background;
    MakeLabel(o, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, size, static_cast<int>(size.y * 0.5f), label,
              Color::Black());
    return button;
}

}  // namespace engine::ads_widgets
