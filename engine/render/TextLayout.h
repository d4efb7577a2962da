#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TextAnchor.h"
#include "engine/render/Font.h"

namespace engine {

// The game's one text layout: line breaks, wrapping, measuring and alignment for the user
// interface (engine/ui/draw/UiTextLayout.h sets a Text in its rect through it) and for text in
// the world (TextMesh).

enum class TextAlignment { Left, Center, Right };

// Where the block goes: inside a box (a rect on screen), placed by the anchor; a box of no
// width (or height) places it round `min` along that axis (text in the world, round its
// origin). Output units, y up.
struct TextBox {
    Vector2 min{0.0f};
    Vector2 size{0.0f};
};

struct TextStyle {
    // The font's pixel height in output units; the layout scales the font's pixels to it.
    float fontSize = 14.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    // The lines inside the block; none: as the anchor's column (a label in a rect).
    std::optional<TextAlignment> alignment;
    float lineSpacing = 1.0f;  // times the font's line height
    // Wrap at the box's width (between words; inside a word wider than it). A box of no width
    // does not wrap.
    bool wrap = false;
    // Keep whole lines inside the box's height only, dropping the rest.
    bool truncate = false;
};

// One glyph to draw: output units, y up, and its part of the font atlas.
struct TextGlyph {
    Vector2 min{0.0f};
    Vector2 max{0.0f};
    Vector2 uvMin{0.0f};
    Vector2 uvMax{0.0f};
};

struct TextLine {
    Vector2 origin{0.0f};  // the pen's start on the baseline
    float width = 0.0f;
    std::size_t firstGlyph = 0;
    std::size_t glyphCount = 0;
};

struct TextLayout {
    std::vector<TextGlyph> glyphs;
    std::vector<TextLine> lines;
    // The block as set: its widest line and its height from the first line's ascent to the
    // last line's descent.
    float width = 0.0f;
    float height = 0.0f;
    // Lines left out below the box (TextStyle::truncate).
    std::size_t droppedLines = 0;
    // Some word was wider than the box and broken inside.
    bool brokeWord = false;
};

// Sets UTF-8 `text` with `font`: lines split at '\n', wrapped and truncated as the style says,
// kerned, the block placed in `box` by the anchor and each line in the block by the alignment.
// Spaces make no glyphs; an empty text or a size of 0 makes nothing.
TextLayout LayOutText(const TextFont& font, std::string_view text, const TextBox& box,
                      const TextStyle& style);

}  // namespace engine
