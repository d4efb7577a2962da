/*
 * Opens TrueType files with stb_truetype and bakes a fixed set of characters, at one or more pixel
 * heights, into one RGBA atlas. FontFile::Open has to succeed before Kerning or BakeGlyphs reads
 * the font. BakeGlyphs lays out one slot per character and height, tries growing atlas sizes until
 * every box fits, renders the glyphs, then walks the slots in the same order to build metrics and
 * uvs. When no size fits it logs an error and returns nothing.
 */
#include "engine/render/GlyphBaker.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>

// The packer's rectangles, which stb_truetype only declares.
#include <stb_rect_pack.h>

#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

std::atomic<int> bakes{0};

// Both ends are included, hence the + 1 wherever a range is counted.
struct CodeRange {
    char32_t first;
    char32_t last;
};
// Latin, Latin-1, Cyrillic, general punctuation (dashes, quotes, ellipsis), currency signs,
// the numero sign and the check mark (a won mission's tick).
constexpr CodeRange kRanges[] = {{0x20, 0x7E},     {0xA0, 0xFF},     {0x400, 0x4FF},
                                 {0x2010, 0x2027}, {0x20AC, 0x20AC}, {0x20BD, 0x20BD},
                                 {0x2116, 0x2116}, {0x2713, 0x2713}};

// Row 0 of a texture is its bottom row; stb writes the top row first.
std::vector<std::uint8_t> CoverageToRgba(const std::vector<unsigned char>& coverage, int width,
                                         int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Flips the rows: at height 4, output row 0 reads source row 3. The uvs in BakeGlyphs are
        // flipped to match, so the two must change together.
        const unsigned char* src = &coverage[static_cast<std::size_t>(height - 1 - y) * width];
        std::uint8_t* dst = &rgba[static_cast<std::size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            // White even where coverage is 0, so filtering at a glyph's edge blends alpha without
            // pulling in a dark colour.
            dst[x * 4 + 0] = 255;
            dst[x * 4 + 1] = 255;
            dst[x * 4 + 2] = 255;
            dst[x * 4 + 3] = src[x];
        }
    }
    return rgba;
}

}  // namespace

int GlyphBakes() {
    return bakes.load();
}

bool FontFile::Open(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("font '{}' cannot be read", path);
        return false;
    }
    data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // An empty file gets -1 here and fails below, without stb reading a buffer that has no bytes.
    // After stbtt_InitFont `info` points into `data`, so `data` must stay alive and unchanged
    // while the font is used.
    const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
        Log::Error("font '{}' is not a TrueType font", path);
        return false;
    }
    return true;
}

float FontFile::Kerning(char32_t left, char32_t right, float pixelHeight) const {
    // stb gives the kerning in font units: -100 units at a scale of 0.02 become -2 pixels.
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           scale;
}

std::optional<BakedGlyphs> BakeGlyphs(const FontFile& font, const std::string& path,
                                      const std::vector<float>& pixelHeights, int padding,
                                      int maxSide, const std::string& atlasName) {
    std::size_t perSize = 0;
    for (const CodeRange& r : kRanges)
        perSize += r.last - r.first + 1;
    // One slot per code point and height: the ranges hold 475 code points, so two heights make 950
    // slots. It gets its full size now because the ranges below keep raw pointers into it, which a
    // later resize would break.
    std::vector<stbtt_packedchar> packed(perSize * pixelHeights.size());
    std::vector<stbtt_pack_range> ranges;
    std::size_t at = 0;
    for (float height : pixelHeights) {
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

    // Grow the atlas until everything fits. The glyphs' boxes are measured once and only
    // packed at each size tried; they are rendered once, into the atlas they fit.
    std::vector<unsigned char> coverage;
    std::vector<stbrp_rect> rects(packed.size());
    // Negative until the boxes have been measured on the first pass.
    int count = -1;
    int width = 512, height = 512;
    bool fitted = false;
    while (!fitted && width <= maxSide) {
        coverage.assign(static_cast<std::size_t>(width) * height, 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, coverage.data(), width, height, 0, padding, nullptr)) break;
        if (count < 0) {
            count = stbtt_PackFontRangesGatherRects(&pack, &font.info, ranges.data(),
                                                    static_cast<int>(ranges.size()), rects.data());
        }
        // A failed try leaves its positions and packed flags behind; they are cleared so that the
        // check below sees this try alone.
        for (int i = 0; i < count; ++i) {
            rects[static_cast<std::size_t>(i)].x = 0;
            rects[static_cast<std::size_t>(i)].y = 0;
            rects[static_cast<std::size_t>(i)].was_packed = 0;
        }
        stbtt_PackFontRangesPackRects(&pack, rects.data(), count);
        fitted = std::all_of(rects.begin(), rects.begin() + count,
                             [](const stbrp_rect& r) { return r.was_packed != 0; });
        if (fitted) {
            // Counted only once a packing fits, so sizes that were too small do not add to
            // GlyphBakes().
            ++bakes;
            fitted = stbtt_PackFontRangesRenderIntoRects(&pack, &font.info, ranges.data(),
                                                         static_cast<int>(ranges.size()),
                                                         rects.data()) != 0;
        }
        stbtt_PackEnd(&pack);
        // Doubles the shorter side, or the width of a square: 512x512, 1024x512, 1024x1024,
        // 2048x1024. Height never exceeds width, so the loop's test of width bounds both. After a
        // fit neither changes, and the quads and the texture below rely on that.
        if (!fitted) (height < width ? height : width) *= 2;
    }
    if (!fitted) {
        Log::Error("font '{}' does not fit a {} px atlas at {} sizes", path, maxSide,
                   pixelHeights.size());
        return std::nullopt;
    }

    BakedGlyphs baked;
    // Starts over and must advance exactly as when the ranges were laid out, height by height and
    // range by range, or glyphs would get each other's boxes.
    at = 0;
    for (float pixelHeight : pixelHeights) {
        BakedSize& size = baked.sizes.emplace_back();
        size.pixelHeight = pixelHeight;
        const float scale = stbtt_ScaleForPixelHeight(&font.info, pixelHeight);
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &lineGap);
        size.ascent = static_cast<float>(ascent) * scale;
        size.descent = static_cast<float>(descent) * scale;
        // Descent is negative below the baseline, so subtracting it adds: 1500 - (-500) + 100 is
        // 2100 units, or 42 pixels at a scale of 0.02.
        size.lineHeight = static_cast<float>(ascent - descent + lineGap) * scale;
        for (const CodeRange& r : kRanges) {
            for (char32_t cp = r.first; cp <= r.last; ++cp, ++at) {
                // Index 0 means that the font lacks the character. It is left out, so that
                // Font::Glyph falls back to '?' instead of showing an empty box; `at` still moves
                // on in the loop header. A space is kept in either case, for its advance.
                if (cp != U' ' && stbtt_FindGlyphIndex(&font.info, static_cast<int>(cp)) == 0) {
                    continue;
                }
                // stb moves x on by the glyph's advance, so starting from 0 it ends as the advance
                // itself. The final 0 turns off rounding to whole pixels.
                float x = 0.0f, y = 0.0f;
                stbtt_aligned_quad q;
                stbtt_GetPackedQuad(packed.data(), width, height, static_cast<int>(at), &x, &y, &q,
                                    0);
                GlyphInfo g;
                // stb's quads run y-down with t0 on the top row; ours run y-up.
                g.min = {q.x0, -q.y1};
                // A quad from y0 -30 to y1 2 becomes min.y -2 and max.y 30: 30 pixels above the
                // baseline and 2 below.
                g.max = {q.x1, -q.y0};
                g.uvMin = {q.s0, 1.0f - q.t1};
                g.uvMax = {q.s1, 1.0f - q.t0};
                g.advance = x;
                size.glyphs.emplace(cp, g);
            }
        }
    }
    baked.atlas = std::make_shared<Texture>(atlasName, width, height);
    baked.atlas->SetPixels(CoverageToRgba(coverage, width, height));
    baked.atlas->wrap = TextureWrap::Clamp;
    Log::Debug("font '{}' baked at {} sizes into {}x{}", path, pixelHeights.size(), width, height);
    return baked;
}

}  // namespace engine
