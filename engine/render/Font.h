#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/FontFiles.h"
#include "engine/render/Texture.h"

namespace engine {

// One baked glyph. Corners are pixels from the pen position on the baseline, y up; uvs point
// into the atlas (uvMin is the bottom-left corner).
struct GlyphInfo {
    Vector2 min{0.0f};
    Vector2 max{0.0f};
    Vector2 uvMin{0.0f};
    Vector2 uvMax{0.0f};
    float advance = 0.0f;  // pixels to the next pen position
};

// How many glyph atlases (a world font's or the user interface's) this process has rendered
// so far: a bake costs tens of milliseconds, so tests check that screens do not bake while
// they are shown.
int GlyphBakes();

// A font as the text layout reads it (engine/render/TextLayout.h), in the font's pixels.
class TextFont {
public:
    virtual ~TextFont() = default;
    virtual float PixelHeight() const = 0;
    // Above the baseline (positive) and below it (negative).
    virtual float Ascent() const = 0;
    virtual float Descent() const = 0;
    // Baseline to baseline.
    virtual float LineHeight() const = 0;
    virtual const GlyphInfo& Glyph(char32_t codePoint) const = 0;
    // Extra advance between a pair (usually 0 or negative).
    virtual float Kerning(char32_t left, char32_t right) const = 0;
};

// A TrueType font baked at one pixel height into an atlas texture (white, coverage in alpha),
// for Latin (Basic and Latin-1), Cyrillic and common punctuation. Text meshes and the user
// interface share it. Immutable after Load.
class Font final : public TextFont {
public:
    // The default face's file, from the system's fonts or the game's own (FontFiles).
    static std::string DefaultPath() { return FontFiles::Default(); }

    // Null (logged with the path) when the file cannot be read or is not a font.
    static std::shared_ptr<Font> Load(const std::string& path, float pixelHeight = 48.0f);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path_; }
    float PixelHeight() const override { return pixelHeight_; }
    // Above the baseline (positive) and below it (negative), pixels.
    float Ascent() const override { return ascent_; }
    float Descent() const override { return descent_; }
    // Baseline to baseline, pixels.
    float LineHeight() const override { return lineHeight_; }

    // The glyph of `codePoint`; a code point not baked falls back to '?'.
    const GlyphInfo& Glyph(char32_t codePoint) const override;
    bool HasGlyph(char32_t codePoint) const { return glyphs_.contains(codePoint); }
    // Extra advance between a pair, pixels (usually 0 or negative).
    float Kerning(char32_t left, char32_t right) const override;

    const std::shared_ptr<Texture>& Atlas() const { return atlas_; }

private:
    struct Impl;
    Font() = default;

    std::string path_;
    float pixelHeight_ = 0.0f;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineHeight_ = 0.0f;
    std::unordered_map<char32_t, GlyphInfo> glyphs_;
    std::shared_ptr<Texture> atlas_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
