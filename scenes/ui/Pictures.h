#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/WorkAhead.h"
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
    // The interface's frames, in greys for an image's colour to tint, drawn sliced (their
    // rounded corners and edges kept, the middle stretched):
    ButtonFace,      // a raised face on a darker lip, outlined
    ButtonHover,     // the same, lit, with a light ring inside its outline
    ButtonPressed,   // pushed in: no lip, shaded from the top
    ButtonDisabled,  // flat and faint
    Panel,           // a window's face with a thin outline
};

// Paints every picture on a thread of its own, for PictureSprite's textures to take when they
// are first drawn: for the start of a run, so the first screen's pictures are painted while
// the window opens. See WorkAhead.
engine::WorkAhead PaintPicturesAhead();

// The sprite of `picture`, its texture held by the interface's textures under the sprite's
// name and painted the first time it is drawn (or looked up there); the same sprite
// afterwards, for this engine. A frame's sprite has its borders set for sliced images.
engine::Sprite& PictureSprite(Picture picture);

// The sprite `name` showing all of a `width` × `height` texture that `paint` makes the first
// time the texture is drawn or looked up (kept in the interface's textures under the same
// name), so a picture no screen shows costs nothing; the same sprite afterwards, for this
// engine. `paint` is kept until then: it must own what it reads.
engine::Sprite& KeptSprite(const std::string& name, int width, int height,
                           std::function<std::shared_ptr<engine::Texture>()> paint);

// A picture in a rect placed like MakeImage, its shape kept; it lets the pointer through.
engine::Image& MakePicture(engine::SceneObject& parent, const std::string& name,
                           const engine::Vector2& anchor, const engine::Vector2& offset,
                           const engine::Vector2& size, Picture picture);

}  // namespace vantry::scenes::ui
