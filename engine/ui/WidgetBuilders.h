#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"

namespace engine {

class SceneObject;
class Canvas;
class Text;
class Image;
class Button;

// Small builders for widgets, so that screens built in code read as a list of parts. Positions
// are canvas units from the anchor; anchors are 0..1 of the parent rect, and the widget's pivot
// sits at its anchor (PlaceAt).
namespace widgets {

// A screen canvas on `object` that scales a 1920×1080 layout by the window's shorter side
// (measured against the layout: ScreenMatchMode::Expand), so the whole layout always fits:
// a wider window gives widgets anchored to the left and right edges more room between them, a
// taller one those anchored to the top and bottom.
Canvas& MakeCanvas(SceneObject& object, int sortOrder = 0);

// An empty rect child, stretched over its parent.
SceneObject& MakePanel(SceneObject& parent, const std::string& name);

// A centred text that lets the pointer through.
Text& MakeText(SceneObject& parent, const std::string& name, const Vector2& anchor,
               const Vector2& offset, const Vector2& size, int fontSize,
               const std::string& text = "", const Color& color = Color::White());

// A plain rectangle in `color` (a sprite can be set later). It catches the pointer.
Image& MakeImage(SceneObject& parent, const std::string& name, const Vector2& anchor,
                 const Vector2& offset, const Vector2& size, const Color& color);

// Makes `face` a button that it shows the pressed and disabled states on. With
// NavigationMode::None the keyboard and pad focus never lands on it (a play-time button, or one
// for the pointer alone).
Button& AddButton(Image& face, NavigationMode navigation = NavigationMode::Automatic);

// A button: a background image in `face` and a black label child named "Text" whose font is
// `labelFraction` of the button's height.
Button& MakeButton(SceneObject& parent, const std::string& name, const Vector2& anchor,
                   const Vector2& offset, const Vector2& size, const std::string& label,
                   const Color& face, float labelFraction = 0.45f);

}  // namespace widgets
}  // namespace engine
