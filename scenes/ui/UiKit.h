#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class Canvas;
class Text;
class Image;
class Button;
}  // namespace engine

// Small builders for the widgets scene builders lay out, so screens read as a list of parts.
// Positions are canvas units from the anchor; anchors are 0..1 of the parent rect.
namespace vantry::scenes::ui {

// A screen-space canvas that scales a phone-shaped 1920×1080 layout to the window.
engine::Canvas& MakeCanvas(engine::SceneObject& object, int sortOrder = 0);

// An empty rect child, stretched over its parent.
engine::SceneObject& MakePanel(engine::SceneObject& parent, const std::string& name);

engine::Text& MakeText(engine::SceneObject& parent, const std::string& name,
                       const engine::Vector2& anchor, const engine::Vector2& offset,
                       const engine::Vector2& size, int fontSize, const std::string& text = "");

engine::Image& MakeImage(engine::SceneObject& parent, const std::string& name,
                         const engine::Vector2& anchor, const engine::Vector2& offset,
                         const engine::Vector2& size, const engine::Color& color);

// A button with a background image and a label child named "Text".
engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name,
                           const engine::Vector2& anchor, const engine::Vector2& offset,
                           const engine::Vector2& size, const std::string& label);

}  // namespace vantry::scenes::ui
