#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TextAnchor.h"
#include "engine/render/TextLayout.h"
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

// The one text layout's results (engine/render/TextLayout.h), in the rect's units.
using UiTextGlyph = TextGlyph;
using UiTextLine = TextLine;
using UiTextLayout = TextLayout;

// Sets UTF-8 `text` in `rect` with `font` scaled to `style.fontSize` through the one text
// layout (LayOutText): lines split at '\n', wrapped at the rect's width (between words; inside
// a word wider than the rect), placed by the alignment. A rect with no width does not wrap.
// Spaces make no glyphs.
UiTextLayout LayOutUiText(const UiFontSize& font, std::string_view text, const Rect& rect,
                          const UiTextStyle& style);

}  // namespace engine
