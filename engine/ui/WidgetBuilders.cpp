/*
 * Builds canvases, panels, texts, images and buttons as scene objects with their components
 * already set. The child builders create the object, give it a RectTransform and then add the
 * widget; MakeButton is composed of MakeImage, AddButton and MakeText.
 */
#include "engine/ui/WidgetBuilders.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TextAnchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::widgets {

Canvas& MakeCanvas(SceneObject& object, int sortOrder) {
    // UiSystem's layout and drawing stop at an object without a RectTransform, so without one
    // nothing on this canvas would show.
    RectTransform::Require(object);
    auto& canvas = object.AddComponent<Canvas>();
    // Setting it after the component was added is early enough, as the order is sorted afresh from
    // this field on each pass.
    canvas.sortOrder = sortOrder;
    canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // A 2560×1080 window has ratios 1.33 and 1; the smaller one scales, so the canvas is 2560×1080
    // units.
    canvas.referenceResolution = {1920.0f, 1080.0f};
    canvas.screenMatchMode = ScreenMatchMode::Expand;
    return canvas;
}

SceneObject& MakePanel(SceneObject& parent, const std::string& name) {
    SceneObject& o = parent.CreateChild(name);
    RectTransform::Require(o).FillParent();
    return o;
}

Text& MakeText(SceneObject& parent, const std::string& name, const Vector2& anchor,
               const Vector2& offset, const Vector2& size, int fontSize, const std::string& text,
               const Color& color) {
    SceneObject& o = parent.CreateChild(name);
    RectTransform::Require(o).PlaceAt(anchor, offset, size);
    auto& t = o.AddComponent<Text>();
    t.fontSize = fontSize;
    t.alignment = TextAnchor::MiddleCenter;
    // A label is drawn over its button's image and would otherwise be the first thing a pointer
    // hits there.
    t.raycastTarget = false;
    t.color = color;
    t.SetText(text);
    return t;
}

Image& MakeImage(SceneObject& parent, const std::string& name, const Vector2& anchor,
                 const Vector2& offset, const Vector2& size, const Color& color) {
    SceneObject& o = parent.CreateChild(name);
    RectTransform::Require(o).PlaceAt(anchor, offset, size);
    auto& image = o.AddComponent<Image>();
    image.color = color;
    return image;
}

Button& AddButton(Image& face, NavigationMode navigation) {
    auto& button = face.GetSceneObject().AddComponent<Button>();
    button.targetGraphic = &face;
    button.navigation.mode = navigation;
    return button;
}

Button& MakeButton(SceneObject& parent, const std::string& name, const Vector2& anchor,
                   const Vector2& offset, const Vector2& size, const std::string& label,
                   const Color& face, float labelFraction) {
    Image& background = MakeImage(parent, name, anchor, offset, size, face);
    SceneObject& o = background.GetSceneObject();
    Button& button = AddButton(background);
    // The label covers the whole button, and its font size is cut to a whole number: a height of
    // 50 at 0.45 gives 22.
    MakeText(o, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, size, static_cast<int>(size.y * labelFraction),
             label, Color::Black());
    return button;
}

}  // namespace engine::widgets
