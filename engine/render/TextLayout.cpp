/*
 * Turns a string into placed glyph quads. LayOutText decodes the text, splits it at newlines and
 * lets Wrap break each paragraph in font pixels; then it drops lines that do not fit, measures the
 * rest, places the block in the box and walks a pen along every line to emit quads. Breaking and
 * measuring work in the font's own pixels, while the box and the results are in output units, with
 * `scale` as the bridge. Width and the pen loop add up the same advances and kerning, so a line
 * ends where it was measured to end.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <string>

#include "engine/render/Utf8.h"

namespace engine {

namespace {

// Font pixels.
float Width(const TextFont& font, std::u32string_view line) {
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        width += font.Glyph(line[i]).advance;
        if (i + 1 < line.size()) width += font.Kerning(line[i], line[i + 1]);
    }
    return width;
}

// Spaces left at the end of a wrapped line would count in its width and push centred or
// right-aligned text off its place.
void TrimTrailingSpaces(std::u32string& line) {
    while (!line.empty() && line.back() == U' ')
        line.pop_back();
}

bool IsBlank(std::u32string_view line) {
    return line.find_first_not_of(U' ') == std::u32string_view::npos;
}

// Greedy word wrap of one paragraph into lines at most `maxWidth` font pixels wide.
void Wrap(const TextFont& font, std::u32string_view paragraph, float maxWidth,
          std::vector<std::u32string>& lines, bool& brokeWord) {
    std::u32string line;
    auto breakLine = [&] {
        TrimTrailingSpaces(line);
        lines.push_back(std::move(line));
        // A moved-from string has no guaranteed content, so it is cleared before the next line
        // builds on it.
        line.clear();
    };
    std::size_t i = 0;
    while (i < paragraph.size()) {
        const bool space = paragraph[i] == U' ';
        // A token is a run of spaces or a run of anything else. With glyphs 1 wide and a limit of
        // 7, "aaa bbb ccc" fills "aaa bbb", takes the space, finds "ccc" too wide, and breaks
        // there with the space trimmed.
        std::size_t j = i;
        while (j < paragraph.size() && (paragraph[j] == U' ') == space)
            ++j;
        const std::u32string_view token = paragraph.substr(i, j - i);
        // Moved on before the token is handled, so `i == token.size()` below is true only for the
        // paragraph's first token.
        i = j;
        if (space) {
            // Spaces at the start of a wrapped line are dropped; those of the paragraph's first
            // line are the writer's indent.
            if (!line.empty() || i == token.size()) line += token;
            continue;
        }
        // Measures the joined text instead of adding two widths, so the kerning where they meet
        // counts too.
        if (Width(font, line + std::u32string(token)) <= maxWidth) {
            line += token;
            continue;
        }
        // A line holding nothing but the indent is kept, as breaking it would leave an empty line
        // above the word.
        if (!IsBlank(line)) breakLine();
        if (Width(font, line + std::u32string(token)) <= maxWidth) {
            line += token;
            continue;
        }
        // Wider than a whole line: break inside the word.
        brokeWord = true;
        for (char32_t c : token) {
            // An empty line takes its character whatever the width, so a box narrower than one
            // glyph still gets one glyph a line.
            if (!line.empty() && Width(font, line + c) > maxWidth) breakLine();
            line += c;
        }
    }
    // Runs for an empty paragraph too, so a blank line in the text keeps its place.
    TrimTrailingSpaces(line);
    lines.push_back(std::move(line));
}

float AlignmentFraction(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Left:
            return 0.0f;
        case TextAlignment::Center:
            return 0.5f;
        case TextAlignment::Right:
            return 1.0f;
    }
    return 0.0f;
}

}  // namespace

TextLayout LayOutText(const TextFont& font, std::string_view text, const TextBox& box,
                      const TextStyle& style) {
    TextLayout layout;
    // Written as "not greater than" so that NaN is turned away along with zero and negatives; both
    // values take part in divisions below.
    if (text.empty() || !(style.fontSize > 0.0f) || !(font.PixelHeight() > 0.0f)) return layout;
    // With a font 28 pixels high and a size of 14 the scale is 0.5, so a box 100 units wide allows
    // lines of 200 font pixels.
    const float scale = style.fontSize / font.PixelHeight();
    const bool wrap = style.wrap && box.size.x > 0.0f;
    const float maxWidth = box.size.x / scale;

    std::vector<std::u32string> lines;
    const std::u32string codePoints = DecodeUtf8(text);
    std::u32string_view rest(codePoints);
    while (true) {
        const std::size_t nl = rest.find(U'\n');
        const std::u32string_view paragraph = rest.substr(0, nl);
        if (wrap) {
            Wrap(font, paragraph, maxWidth, lines, layout.brokeWord);
        } else {
            lines.emplace_back(paragraph);
        }
        // Tested after the paragraph is added, so a text ending in a newline gets a last empty
        // line: "a\n" makes two.
        if (nl == std::u32string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }

    const float ascent = font.Ascent() * scale;
    const float glyphHeight = (font.Ascent() - font.Descent()) * scale;
    const float step = font.LineHeight() * style.lineSpacing * scale;
    if (style.truncate) {
        // Whole lines only; half a unit of slack for boxes sized to their text.
        std::size_t fit = 0;
        // With a glyph height of 12, a step of 15 and a box 40 high, the lines need 12, 27 and 42
        // units; 42 is over 40.5, so two stay.
        while (fit < lines.size() &&
               glyphHeight + step * static_cast<float>(fit) <= box.size.y + 0.5f)
            ++fit;
        layout.droppedLines = lines.size() - fit;
        lines.resize(fit);
        if (lines.empty()) return layout;
    }
    std::vector<float> widths;  // output units
    widths.reserve(lines.size());
    for (const std::u32string& line : lines) {
        widths.push_back(Width(font, line) * scale);
        layout.width = std::max(layout.width, widths.back());
    }
    // There is at least one line here, as the case of none has returned above; otherwise the
    // unsigned `size() - 1` would wrap round.
    const float blockHeight = glyphHeight + step * static_cast<float>(lines.size() - 1);
    layout.height = blockHeight;
    // A fraction of 0 puts the block's top at the box's top, and 1 puts its bottom at the box's
    // bottom. In a box of no height, 0.5 centres the block on `min.y`.
    const float top =
        box.min.y + box.size.y - (box.size.y - blockHeight) * VerticalFractionFromTop(style.anchor);
    const float across = HorizontalFraction(style.anchor);
    const float left = box.min.x + (box.size.x - layout.width) * across;
    auto lineStart = [&](float width) {
        // Without an alignment of its own each line sits in the box as the block would.
        if (!style.alignment) return box.min.x + (box.size.x - width) * across;
        // In a block 100 wide, a right-aligned line of 60 starts 40 from the block's left edge.
        return left + (layout.width - width) * AlignmentFraction(*style.alignment);
    };

    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::u32string& line = lines[l];
        TextLine placed;
        placed.width = widths[l];
        placed.origin = {lineStart(placed.width), top - ascent - step * static_cast<float>(l)};
        placed.firstGlyph = layout.glyphs.size();
        float pen = 0.0f;  // font pixels
        for (std::size_t i = 0; i < line.size(); ++i) {
            const GlyphInfo& g = font.Glyph(line[i]);
            // A glyph without area, such as a space, makes no quad but still moves the pen.
            if (g.max.x > g.min.x && g.max.y > g.min.y) {
                layout.glyphs.push_back({placed.origin + Vector2(pen + g.min.x, g.min.y) * scale,
                                         placed.origin + Vector2(pen + g.max.x, g.max.y) * scale,
                                         g.uvMin, g.uvMax});
            }
            pen += g.advance;
            if (i + 1 < line.size()) pen += font.Kerning(line[i], line[i + 1]);
        }
        placed.glyphCount = layout.glyphs.size() - placed.firstGlyph;
        layout.lines.push_back(placed);
    }
    return layout;
}

}  // namespace engine
