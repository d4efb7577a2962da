#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <stb_truetype.h>

#include "engine/render/Font.h"

namespace engine {

class Texture;

// Turning a TrueType file into glyph quads and an atlas, shared by the world's text (Font) and
// the user interface's (UiFontFace). Internal to the engine.

// A font file read into memory and opened with stb_truetype.
struct FontFile {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};

    // False (logged with the path) when the file cannot be read or is not a TrueType font.
    bool Open(const std::string& path);
    // Extra advance between a pair at `pixelHeight`, pixels (usually 0 or negative).
    float Kerning(char32_t left, char32_t right, float pixelHeight) const;
};

// One pixel height of a bake: metrics and the glyphs, in pixels of that height.
struct BakedSize {
    float pixelHeight = 0.0f;
    float ascent = 0.0f;   // above the baseline, positive
    float descent = 0.0f;  // below it, negative
    float lineHeight = 0.0f;
    std::unordered_map<char32_t, GlyphInfo> glyphs;
};

struct BakedGlyphs {
    std::shared_ptr<Texture> atlas;  // white, coverage in alpha, row 0 at the bottom
    std::vector<BakedSize> sizes;    // in the order of the heights asked for
};

// Bakes the code points every game font covers (Latin, Latin-1, Cyrillic, general punctuation,
// euro, rouble, numero) at each of `pixelHeights` into one atlas named `atlasName`, `padding`
// texels apart, growing it up to `maxSide`. Nothing (logged) when it does not fit.
std::optional<BakedGlyphs> BakeGlyphs(const FontFile& font, const std::string& path,
                                      const std::vector<float>& pixelHeights, int padding,
                                      int maxSide, const std::string& atlasName);

}  // namespace engine
