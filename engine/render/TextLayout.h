#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TextAnchor.h"
#include "engine/render/Font.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

struct TextLayoutSettings {
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1.0f;  // times the font's line height
};

// One glyph to draw: a rectangle in pixels relative to the anchor (x right, y up) and its
// part of the font atlas.
struct GlyphQuad {
    Vector2 min{0.0f};
    Vector2 max{0.0f};
    Vector2 uvMin{0.0f};
    Vector2 uvMax{0.0f};
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    Vector2 size{0.0f};  // of the whole block, pixels
};

// Lays out UTF-8 `text` in lines split at '\n', with kerning; spaces produce no quad.
TextLayoutResult LayoutText(const Font& font, std::string_view text,
                            const TextLayoutSettings& settings = {});

}  // namespace engine
