#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {
class Image;
class SceneObject;
class Sprite;
class Texture;
}  // namespace engine

// The interface's pictures, drawn in code so the game ships no image files.
namespace vantry::scenes::ui {

// A picture's colour at (u, v), both -1..1 across its cell with y up; nothing where it is clear.
using PictureShape = std::function<std::optional<engine::Color>(float u, float v)>;

// Paints `shape` into `rect` (texture pixels) of `texture`, its edges smoothed. The shape's
// -1..1 square spans 1/`margin` of the rect, so a margin above 1 leaves a clear border.
void PaintPicture(engine::Texture& texture, const engine::Rect& rect, const PictureShape& shape,
                  float margin = 1.1f);

enum class Picture {
    Coin,     // a gold coin with a rim and a snout stamped on it
    Gift,     // a wrapped box with a ribbon and a bow: the free prize
    PigFace,  // the hero's face, who speaks in the message window
    Dial,     // a white disc with a soft rim, tinted by its image's colour
    Padlock,  // a closed padlock: a locked mission
};

// The sprite of `picture`, painted on first use into a texture of its own that the interface's
// textures hold under the sprite's name; the same sprite afterwards, for this engine.
engine::Sprite& PictureSprite(Picture picture);

// A picture in a rect placed like MakeImage, its shape kept; it lets the pointer through.
engine::Image& MakePicture(engine::SceneObject& parent, const std::string& name,
                           const engine::Vector2& anchor, const engine::Vector2& offset,
                           const engine::Vector2& size, Picture picture);

}  // namespace vantry::scenes::ui
