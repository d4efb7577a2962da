#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/render/Font.h"

namespace engine {

class Texture;
class UiFontFace;

// One font file's glyphs at one pixel height. Corners and advances are pixels of that height,
// uvs point into the face's atlas.
struct UiFontSize {
    float pixelHeight = 0.0f;
    float ascent = 0.0f;   // above the baseline, positive
    float descent = 0.0f;  // below it, negative
    float lineHeight = 0.0f;
    std::unordered_map<char32_t, GlyphInfo> glyphs;
    const UiFontFace* face = nullptr;

    // A code point the font lacks draws as '?'.
    const GlyphInfo& Glyph(char32_t codePoint) const;
    float Kerning(char32_t left, char32_t right) const;
};

// A TrueType file baked for the user interface: every pixel height asked for so far shares one
// atlas texture (white, coverage in alpha; Latin, Latin-1, Cyrillic and common punctuation),
// so texts of any size in one font draw in one batch. Asking for a new height packs the atlas
// again into a new texture: the previous UiFontSize pointers and atlas stay valid only until
// then, so ask for every height a frame needs before building its triangles.
class UiFontFace {
public:
    // Null (logged with the path) when the file cannot be read or is not a font.
    static std::unique_ptr<UiFontFace> Load(const std::string& path);
    ~UiFontFace();
    UiFontFace(const UiFontFace&) = delete;
    UiFontFace& operator=(const UiFontFace&) = delete;

    const std::string& Path() const { return path_; }
    // The glyphs at `pixelHeight`; null when the atlas cannot hold them (logged).
    const UiFontSize* Size(float pixelHeight);
    // Bakes every one of `pixelHeights` into the atlas in one go, so that the first text of
    // each size finds its glyphs ready instead of baking the atlas again; false (logged) when
    // they did not bake.
    bool BakeSizes(std::span<const float> pixelHeights);
    const std::shared_ptr<Texture>& Atlas() const { return atlas_; }

private:
    struct Impl;
    UiFontFace();
    bool Pack(const std::map<float, UiFontSize>& wanted);
    float Kerning(char32_t left, char32_t right, float pixelHeight) const;
    friend struct UiFontSize;

    std::string path_;
    std::unique_ptr<Impl> impl_;
    std::map<float, UiFontSize> sizes_;
    std::shared_ptr<Texture> atlas_;
};

}  // namespace engine
