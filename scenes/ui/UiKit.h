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
// `labelFraction` of the button's height.
engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name,
                           const engine::Vector2& anchor, const engine::Vector2& offset,
                           const engine::Vector2& size, const std::string& label,
                           float labelFraction = 0.45f);

// A rectangle of `color` stretched over the whole of `parent` (a screen's shade or backdrop),
// whatever the window's shape; it catches the pointer, keeping it from what is behind.
engine::Image& MakeFill(engine::SceneObject& parent, const std::string& name,
                        const engine::Color& color);

// A small text naming the key of the first of `buttons` on the device in use (engine::KeyLabel),
// hidden while there is none.
engine::Text& MakeKeyLabel(engine::SceneObject& parent, const std::string& name,
                           const engine::Vector2& anchor, const engine::Vector2& offset,
                           const engine::Vector2& size, std::vector<std::string> buttons,
                           const engine::Color& color = engine::Color{1.0f, 0.95f, 0.6f, 1.0f});

}  // namespace vantry::scenes::ui
