#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/WidgetBuilders.h"

// The game's widget builders: the engine's, with the game's button look.
namespace vantry::scenes::ui {

using engine::widgets::MakeCanvas;
using engine::widgets::MakeImage;
using engine::widgets::MakePanel;
using engine::widgets::MakeText;

// The game's golden button face.
inline constexpr engine::Color kButtonFace{0.95f, 0.75f, 0.2f, 1.0f};

// A button with a golden background and a black label child named "Text".
engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name,
                           const engine::Vector2& anchor, const engine::Vector2& offset,
                           const engine::Vector2& size, const std::string& label);

}  // namespace vantry::scenes::ui
