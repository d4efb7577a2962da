#include "engine/render/Font.h"

#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "engine/platform/Log.h"

namespace engine {

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1.0f;
};

namespace {

struct CodeRange {
    char32_t first;
    char32_t last;
};
// Latin, Latin-1, Cyrillic, general punctuation (dashes, quotes, ellipsis), currency signs
// and the numero sign.
constexpr CodeRange kRanges[] = {{0x20, 0x7E},     {0xA0, 0xFF},     {0x400, 0x4FF},
                                 {0x2010, 0x2027}, {0x20AC, 0x20AC}, {0x20BD, 0x20BD},
                                 {0x2116, 0x2116}};

}  // namespace

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, float pixelHeight) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("font '{}' cannot be read", path);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (impl->data.empty() || offset < 0 ||
        !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        Log::Error("font '{}' is not a TrueType font", path);
        return nullptr;
    }

    std::vector<stbtt_packedchar> packed;
    std::vector<stbtt_pack_range> ranges;
    std::size_t total = 0;
    for (const CodeRange& r : kRanges)
        total += r.last - r.first + 1;
    packed.resize(total);
    std::size_t at = 0;
    for (const CodeRange& r : kRanges) {
        stbtt_pack_range range{};
        range.font_size = pixelHeight;
        range.first_unicode_codepoint_in_range = static_cast<int>(r.first);
        range.num_chars = static_cast<int>(r.last - r.first + 1);
        range.chardata_for_range = packed.data() + at;
        ranges.push_back(range);
        at += static_cast<std::size_t>(range.num_chars);
    }

    // Grow the atlas until everything fits.
    std::vector<unsigned char> bitmap;
    int width = 512, height = 512;
    bool fitted = false;
    while (!fitted && width <= 4096) {
        bitmap.assign(static_cast<std::size_t>(width) * height, 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, bitmap.data(), width, height, 0, 1, nullptr)) break;
        fitted = stbtt_PackFontRanges(&pack, impl->data.data(), 0, ranges.data(),
                                      static_cast<int>(ranges.size())) != 0;
        stbtt_PackEnd(&pack);
        if (!fitted) (height < width ? height : width) *= 2;
    }
    if (!fitted) {
        Log::Error("font '{}' does not fit a 4096 px atlas at {} px", path, pixelHeight);
        return nullptr;
    }

    std::shared_ptr<Font> font(new Font());
    font->path_ = path;
    font->pixelHeight_ = pixelHeight;
    impl->scale = stbtt_ScaleForPixelHeight(&impl->info, pixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &lineGap);
    font->ascent_ = static_cast<float>(ascent) * impl->scale;
    font->descent_ = static_cast<float>(descent) * impl->scale;
    font->lineHeight_ = static_cast<float>(ascent - descent + lineGap) * impl->scale;

    // The atlas texture keeps row 0 at the bottom; stb writes row 0 at the top.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = &bitmap[static_cast<std::size_t>(height - 1 - y) * width];
        std::uint8_t* dst = &rgba[static_cast<std::size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            dst[x * 4 + 0] = 255;
            dst[x * 4 + 1] = 255;
            dst[x * 4 + 2] = 255;
            dst[x * 4 + 3] = src[x];
        }
    }
    font->atlas_ = std::make_shared<Texture>("FontAtlas", width, height);
    font->atlas_->SetPixels(std::move(rgba));
    font->atlas_->wrap = TextureWrap::Clamp;

    at = 0;
    for (const CodeRange& r : kRanges) {
        for (char32_t cp = r.first; cp <= r.last; ++cp, ++at) {
            if (cp != ' ' && stbtt_FindGlyphIndex(&impl->info, static_cast<int>(cp)) == 0) continue;
            float x = 0.0f, y = 0.0f;
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(packed.data(), width, height, static_cast<int>(at), &x, &y, &q, 0);
            GlyphInfo g;
            // stb's quads are y-down with t0 at the top row.
            g.min = {q.x0, -q.y1};
            g.max = {q.x1, -q.y0};
            g.uvMin = {q.s0, 1.0f - q.t1};
            g.uvMax = {q.s1, 1.0f - q.t0};
            g.advance = x;
            font->glyphs_.emplace(cp, g);
        }
    }
    font->impl_ = std::move(impl);
    Log::Debug("font '{}' baked at {} px into {}x{}: {} glyphs", path, pixelHeight, width, height,
               font->glyphs_.size());
    return font;
}

const GlyphInfo& Font::Glyph(char32_t codePoint) const {
    if (auto it = glyphs_.find(codePoint); it != glyphs_.end()) return it->second;
    return glyphs_.at(U'?');
}

float Font::Kerning(char32_t left, char32_t right) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           impl_->scale;
}

}  // namespace engine
