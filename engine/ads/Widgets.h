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

// The few widget builders the SDK's own screens are made of (the advert card, the test screen).
// Positions are canvas units of a 1920×1080 reference layout, offsets from the anchor.
namespace engine::ads_widgets {

// A root object with a screen canvas over everything the game draws, surviving scene loads.
SceneObject& MakeOverlay(const std::string& name, int sortOrder);
// A plain rectangle; `blocksPointer` makes it catch presses so nothing behind it is hit.
Image& MakeRect(SceneObject& parent, const std::string& name, const Vector2& anchor,
                const Vector2& offset, const Vector2& size, const Color& color,
                bool blocksPointer = false);
// A rectangle stretched over its parent.
Image& MakeFill(SceneObject& parent, const std::string& name, const Color& color,
                bool blocksPointer);
Text& MakeLabel(SceneObject& parent, const std::string& name, const Vector2& anchor,
                const Vector2& offset, const Vector2& size, int fontSize, const std::string& text,
                const Color& color = Color::White());
Button& MakeTextButton(SceneObject& parent, const std::string& name, const Vector2& anchor,
                       const Vector2& offset, const Vector2& size, const std::string& label);

}  // namespace engine::ads_widgets
