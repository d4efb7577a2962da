#pragma once

#include <string>

#include "engine/core/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine {

// What a line longer than its rect's width does.
enum class HorizontalWrapMode {
    Wrap,      // breaks between words (inside a word longer than the width)
    Overflow,  // runs on past the rect's edge
};
// What lines below the rect's bottom do.
enum class VerticalWrapMode {
    Overflow,  // are drawn all the same
    Truncate,  // are left out whole
};

// A line or block of text drawn in its rect, placed by `alignment` (the block's vertical place
// and each line's horizontal one). `font` is the path of a TrueType file (what
// Localization::CurrentFont gives) or a font's name ("DejaVuSans", "DejaVuSans-Bold"); a font
// that cannot be found draws in the default face (FontFiles), with one warning.
class Text final : public Graphic {
public:
    // Scene data.
    std::string font = "DejaVuSans";
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    // Overflow by default, so that a rect laid out a little short still shows its text.
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    // Drawn under the glyphs, a little down and to the right, so a text over the game's world
    // reads on bright and dark alike; clear (none) by default. Its alpha is scaled by the text's.
    Color shadowColor = Color::Clear();

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

}  // namespace engine
