/*
 * Lets the shared text layout read a baked interface font size: a small adapter forwards each
 * metric, glyph and kerning query, and LayOutUiText translates the style and rect before returning
 * the result of LayOutText unchanged.
 */
#include "engine/ui/draw/UiTextLayout.h"

#include "engine/ui/draw/UiFontFace.h"

namespace engine {

namespace {

// The user interface's baked size of a face, as the text layout reads a font.
class UiSizeFont final : public TextFont {
public:
    explicit UiSizeFont(const UiFontSize& size) : size_(size) {}
    float PixelHeight() const override { return size_.pixelHeight; }
    float Ascent() const override { return size_.ascent; }
    float Descent() const override { return size_.descent; }
    float LineHeight() const override { return size_.lineHeight; }
    const GlyphInfo& Glyph(char32_t codePoint) const override { return size_.Glyph(codePoint); }
    float Kerning(char32_t left, char32_t right) const override {
        return size_.Kerning(left, right);
    }

private:
    // Only a reference, so the font size must outlive the adapter, which here is a temporary
    // living just for the LayOutText call.
    const UiFontSize& size_;
};

}  // namespace

UiTextLayout LayOutUiText(const UiFontSize& font, std::string_view text, const Rect& rect,
                          const UiTextStyle& style) {
    TextStyle set;
    set.fontSize = style.fontSize;
    set.anchor = style.alignment;
    set.lineSpacing = style.lineSpacing;
    // Each mode becomes a yes/no flag: any horizontal mode but Wrap means no wrapping, any
    // vertical mode but Truncate means no truncation.
    set.wrap = style.horizontalOverflow == HorizontalWrapMode::Wrap;
    set.truncate = style.verticalOverflow == VerticalWrapMode::Truncate;
    return LayOutText(UiSizeFont(font), text, TextBox{{rect.x, rect.y}, {rect.width, rect.height}},
                      set);
}

}  // namespace engine
