#include "engine/ui/draw/UiFontFace.h"

#include <fstream>
#include <iterator>
#include <vector>

#include <stb_truetype.h>

#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

namespace engine {

struct UiFontFace::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {

struct CodeRange {
    char32_t first;
    char32_t last;
};
// What Font bakes too: Latin, Latin-1, Cyrillic, general punctuation, euro, rouble, numero.
constexpr CodeRange kRanges[] = {{0x20, 0x7E},     {0xA0, 0xFF},     {0x400, 0x4FF},
                                 {0x2010, 0x2027}, {0x20AC, 0x20AC}, {0x20BD, 0x20BD},
                                 {0x2116, 0x2116}};
constexpr int kMaxAtlasSide = 4096;
// Texels between glyphs: the atlas is mipmapped, and a slightly shrunk text samples the
// second level, where one texel of padding would let neighbours bleed in.
constexpr int kPadding = 2;

}  // namespace

UiFontFace::UiFontFace() = default;
UiFontFace::~UiFontFace() = default;

std::unique_ptr<UiFontFace> UiFontFace::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("font '{}' cannot be read", path);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        Log::Error("font '{}' is not a TrueType font", path);
        return nullptr;
    }
    std::unique_ptr<UiFontFace> face(new UiFontFace());
    face->path_ = path;
    face->impl_ = std::move(impl);
    return face;
}

const UiFontSize* UiFontFace::Size(float pixelHeight) {
    if (auto it = sizes_.find(pixelHeight); it != sizes_.end()) return &it->second;
    std::map<float, UiFontSize> wanted;
    for (const auto& [height, size] : sizes_)
        wanted[height].pixelHeight = height;
    wanted[pixelHeight].pixelHeight = pixelHeight;
    if (!Pack(wanted)) return nullptr;
    return &sizes_.at(pixelHeight);
}

bool UiFontFace::Pack(const std::map<float, UiFontSize>& wanted) {
    std::size_t perSize = 0;
    for (const CodeRange& r : kRanges)
        perSize += r.last - r.first + 1;
    std::vector<stbtt_packedchar> packed(perSize * wanted.size());
    std::vector<stbtt_pack_range> ranges;
    std::size_t at = 0;
    for (const auto& [height, size] : wanted) {
        for (const CodeRange& r : kRanges) {
            stbtt_pack_range range{};
            range.font_size = height;
            range.first_unicode_codepoint_in_range = static_cast<int>(r.first);
            range.num_chars = static_cast<int>(r.last - r.first + 1);
            range.chardata_for_range = packed.data() + at;
            ranges.push_back(range);
            at += static_cast<std::size_t>(range.num_chars);
        }
    }

    std::vector<unsigned char> bitmap;
    int width = 512, height = 512;
    bool fitted = false;
    while (!fitted && width <= kMaxAtlasSide) {
        bitmap.assign(static_cast<std::size_t>(width) * height, 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, bitmap.data(), width, height, 0, kPadding, nullptr)) break;
        fitted = stbtt_PackFontRanges(&pack, impl_->data.data(), 0, ranges.data(),
                                      static_cast<int>(ranges.size())) != 0;
        stbtt_PackEnd(&pack);
        if (!fitted) (height < width ? height : width) *= 2;
    }
    if (!fitted) {
        Log::Error("font '{}' does not fit a {} px atlas at {} sizes", path_, kMaxAtlasSide,
                   wanted.size());
        return false;
    }

    std::map<float, UiFontSize> sizes;
    at = 0;
    for (const auto& [pixelHeight, unused] : wanted) {
        UiFontSize& size = sizes[pixelHeight];
        size.pixelHeight = pixelHeight;
        size.face = this;
        const float scale = stbtt_ScaleForPixelHeight(&impl_->info, pixelHeight);
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &lineGap);
        size.ascent = static_cast<float>(ascent) * scale;
        size.descent = static_cast<float>(descent) * scale;
        size.lineHeight = static_cast<float>(ascent - descent + lineGap) * scale;
        for (const CodeRange& r : kRanges) {
            for (char32_t cp = r.first; cp <= r.last; ++cp, ++at) {
                if (cp != U' ' && stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) == 0)
                    continue;
                float x = 0.0f, y = 0.0f;
                stbtt_aligned_quad q;
                stbtt_GetPackedQuad(packed.data(), width, height, static_cast<int>(at), &x, &y, &q,
                                    0);
                GlyphInfo g;
                // stb's quads run y-down with t0 on the top row; ours run y-up.
                g.min = {q.x0, -q.y1};
                g.max = {q.x1, -q.y0};
                g.uvMin = {q.s0, 1.0f - q.t1};
                g.uvMax = {q.s1, 1.0f - q.t0};
                g.advance = x;
                size.glyphs.emplace(cp, g);
            }
        }
    }

    // Row 0 of a texture is its bottom row; stb wrote the top row first.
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
    auto atlas = std::make_shared<Texture>("UiFontAtlas", width, height);
    atlas->SetPixels(std::move(rgba));
    atlas->wrap = TextureWrap::Clamp;
    atlas_ = std::move(atlas);
    sizes_ = std::move(sizes);
    Log::Debug("font '{}' packed at {} sizes into {}x{}", path_, sizes_.size(), width, height);
    return true;
}

float UiFontFace::Kerning(char32_t left, char32_t right, float pixelHeight) const {
    const float scale = stbtt_ScaleForPixelHeight(&impl_->info, pixelHeight);
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           scale;
}

const GlyphInfo& UiFontSize::Glyph(char32_t codePoint) const {
    if (auto it = glyphs.find(codePoint); it != glyphs.end()) return it->second;
    return glyphs.at(U'?');
}

float UiFontSize::Kerning(char32_t left, char32_t right) const {
    return face ? face->Kerning(left, right, pixelHeight) : 0.0f;
}

}  // namespace engine
