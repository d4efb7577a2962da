#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/WidgetBuilders.h"

// The game's widget builders: the engine's, with the game's button look.
namespace vantry::scenes::ui {

using engine::widgets::AddButton;
using engine::widgets::MakeCanvas;
using engine::widgets::MakeImage;
using engine::widgets::MakePanel;
using engine::widgets::MakeText;

// The game's golden button face.
inline constexpr engine::Color kButtonFace{0.95f, 0.75f, 0.2f, 1.0f};

// A button with a golden background and a black label child named "Text" whose font is
// `labelFraction` of the button's height, in the game's button style (StyleButton).
engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name,
                           const engine::Vector2& anchor, const engine::Vector2& offset,
                           const engine::Vector2& size, const std::string& label,
                           float labelFraction = 0.45f);

// The game's button style on a button whose target graphic is an Image (its colour stays the
// button's hue): a raised, outlined face; lit with a light ring under the mouse or the focus;
// pushed in while pressed; flat and faint when it cannot be pressed.
void StyleButton(engine::Button& button);

// A window's panel: an image of `color` with rounded corners and a thin outline. It catches the
// pointer, keeping it from what is behind.
engine::Image& MakeWindowPanel(engine::SceneObject& parent, const std::string& name,
                               const engine::Vector2& anchor, const engine::Vector2& offset,
                               const engine::Vector2& size, const engine::Color& color);

// A rectangle of `color` stretched over the whole of `parent` (a screen's shade or backdrop),
// whatever the window's shape; it catches the pointer, keeping it from what is behind.
engine::Image& MakeFill(engine::SceneObject& parent, const std::string& name,
                        const engine::Color& color);

// Every text at and under `root` with a soft dark shadow, so it reads over the bright city.
void ShadowTexts(engine::SceneObject& root);

// A small text naming the key of the first of `buttons` on the device in use (engine::KeyLabel),
// hidden while there is none; shadowed, as it stands over the world during play.
engine::Text& MakeKeyLabel(engine::SceneObject& parent, const std::string& name,
                           const engine::Vector2& anchor, const engine::Vector2& offset,
                           const engine::Vector2& size, std::vector<std::string> buttons,
                           const engine::Color& color = engine::Color{1.0f, 0.95f, 0.6f, 1.0f});

}  // namespace vantry::scenes::ui
