/*
 * Forwards each request to the engine's general widget builders and adds what the SDK's screens
 * need on top: a canvas root kept across scene loads, an explicit choice of pointer blocking, and
 * one button look.
 */
#include "engine/ads/Widgets.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBuilders.h"

namespace engine::ads_widgets {

// The root is created without a parent; widgets built under the returned object belong to its
// canvas.
SceneObject& MakeOverlay(const std::string& name, int sortOrder) {
    SceneObject& root = CreateObject(name);
    widgets::MakeCanvas(root, sortOrder);
    DontDestroyOnLoad(root);
    return root;
}

Image& MakeRect(SceneObject& parent, const std::string& name, const Vector2& anchor,
                const Vector2& offset, const Vector2& size, const Color& color,
                bool blocksPointer) {
    Image& image = widgets::MakeImage(parent, name, anchor, offset, size, color);
    // Assigned for true and false alike, so the result doesn't depend on what MakeImage leaves
    // there.
    image.raycastTarget = blocksPointer;
    return image;
}

Image& MakeFill(SceneObject& parent, const std::string& name, const Color& color,
                bool blocksPointer) {
    // The panel supplies the stretched rectangle and the Image is added to it here, so its colour
    // has to be set by hand.
    auto& image = widgets::MakePanel(parent, name).AddComponent<Image>();
    image.color = color;
    image.raycastTarget = blocksPointer;
    return image;
}

Text& MakeLabel(SceneObject& parent, const std::string& name, const Vector2& anchor,
                const Vector2& offset, const Vector2& size, int fontSize, const std::string& text,
                const Color& color) {
    return widgets::MakeText(parent, name, anchor, offset, size, fontSize, text, color);
}

Button& MakeTextButton(SceneObject& parent, const std::string& name, const Vector2& anchor,
                       const Vector2& offset, const Vector2& size, const std::string& label) {
    return widgets::MakeButton(parent, name, anchor, offset, size, label,
                               Color{0.92f, 0.92f, 0.92f, 1.0f}, 0.5f);
}

}  // namespace engine::ads_widgets
