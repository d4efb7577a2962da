#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TextAnchor.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

struct UiFontSize;

// How a text is set inside its rect. Sizes are in the rect's own units (canvas units).
struct UiTextStyle {
    float fontSize = 14.0f;  // the font's pixel height, in rect units
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    friend bool operator==(const UiTextStyle&, const UiTextStyle&) = default;
};

struct UiTextGlyph {
    Vector2 min{0.0f};  // rect units, y up
    Vector2 max{0.0f};
    Vector2 uvMin{0.0f};  // the font atlas
    Vector2 uvMax{0.0f};
};

struct UiTextLine {
    Vector2 origin{0.0f};  // the pen's start on the baseline, rect units
    float width = 0.0f;
    std::size_t firstGlyph = 0;
    std::size_t glyphCount = 0;
};

struct UiTextLayout {
    std::vector<UiTextGlyph> glyphs;
    std::vector<UiTextLine> lines;
    // The block as set, in rect units: its widest line and its height from the first line's
    // ascent to the last line's descent.
    float width = 0.0f;
    float height = 0.0f;
    // Lines left out below the rect (VerticalWrapMode::Truncate).
    std::size_t droppedLines = 0;
    // Some word was wider than the rect and broken inside.
    bool brokeWord = false;
};

// Sets UTF-8 `text` in `rect` with `font` scaled to `style.fontSize`: lines split at '\n',
// wrapped at the rect's width (between words; inside a word wider than the rect), placed by
// the alignment. A rect with no width does not wrap. Spaces make no glyphs.
UiTextLayout LayOutUiText(const UiFontSize& font, std::string_view text, const Rect& rect,
                          const UiTextStyle& style);

}  // namespace engine
