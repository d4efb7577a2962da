/*
 * Loads a font by opening its file and baking a single size, then answers glyph lookups from the
 * baked table and kerning from the file.
 */
#include "engine/render/Font.h"

#include "engine/platform/Log.h"
#include "engine/render/GlyphBaker.h"

namespace engine {

struct Font::Impl {
    // Kept for the font's whole life, because Kerning still reads the file's data after the bake.
    FontFile file;
};

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, float pixelHeight) {
    auto impl = std::make_unique<Impl>();
    if (!impl->file.Open(path)) return nullptr;
    std::optional<BakedGlyphs> baked =
        BakeGlyphs(impl->file, path, {pixelHeight}, 1, 4096, "FontAtlas");
    if (!baked) return nullptr;
    // The constructor is private, so std::make_shared cannot be used.
    std::shared_ptr<Font> font(new Font());
    // One height was asked for, so `sizes` has exactly one entry.
    BakedSize& size = baked->sizes.front();
    font->path_ = path;
    font->pixelHeight_ = pixelHeight;
    font->ascent_ = size.ascent;
    font->descent_ = size.descent;
    font->lineHeight_ = size.lineHeight;
    font->glyphs_ = std::move(size.glyphs);
    font->atlas_ = std::move(baked->atlas);
    font->impl_ = std::move(impl);
    return font;
}

const GlyphInfo& Font::Glyph(char32_t codePoint) const {
    if (auto it = glyphs_.find(codePoint); it != glyphs_.end()) return it->second;
    return glyphs_.at(U'?');
}

float Font::Kerning(char32_t left, char32_t right) const {
    return impl_->file.Kerning(left, right, pixelHeight_);
}

}  // namespace engine
