#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/Utf8.h"

namespace engine {

namespace {

float LineWidth(const Font& font, std::u32string_view line) {
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        width += font.Glyph(line[i]).advance;
        if (i + 1 < line.size()) width += font.Kerning(line[i], line[i + 1]);
    }
    return width;
}

}  // namespace

TextLayoutResult LayoutText(const Font& font, std::string_view text,
                            const TextLayoutSettings& settings) {
    const std::u32string codePoints = DecodeUtf8(text);
    std::vector<std::u32string_view> lines;
    std::u32string_view rest(codePoints);
    while (true) {
        const std::size_t nl = rest.find(U'\n');
        lines.push_back(rest.substr(0, nl));
        if (nl == std::u32string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }

    TextLayoutResult result;
    std::vector<float> widths;
    for (auto line : lines)
        widths.push_back(LineWidth(font, line));
    const float blockWidth = *std::max_element(widths.begin(), widths.end());
    const float step = font.LineHeight() * settings.lineSpacing;
    const float blockHeight =
        font.Ascent() - font.Descent() + step * static_cast<float>(lines.size() - 1);
    result.size = {blockWidth, blockHeight};

    // Anchor offsets move the block's top-left corner relative to the origin.
    const int column = static_cast<int>(settings.anchor) % 3;
    const int row = static_cast<int>(settings.anchor) / 3;
    const float left = -blockWidth * 0.5f * static_cast<float>(column);
    const float top = blockHeight * 0.5f * static_cast<float>(row);

    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::u32string_view line = lines[l];
        float x = left;
        if (settings.alignment == TextAlignment::Center) x += (blockWidth - widths[l]) * 0.5f;
        if (settings.alignment == TextAlignment::Right) x += blockWidth - widths[l];
        const float baseline = top - font.Ascent() - step * static_cast<float>(l);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const GlyphInfo& g = font.Glyph(line[i]);
            if (g.max.x > g.min.x && g.max.y > g.min.y) {
                result.quads.push_back({{x + g.min.x, baseline + g.min.y},
                                        {x + g.max.x, baseline + g.max.y},
                                        g.uvMin,
                                        g.uvMax});
            }
            x += g.advance;
            if (i + 1 < line.size()) x += font.Kerning(line[i], line[i + 1]);
        }
    }
    return result;
}

}  // namespace engine
