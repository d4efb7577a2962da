/*
 * Bakes one font file at several pixel heights into a single shared atlas. Asking for a new height
 * packs all heights again and replaces both atlas and sizes, while a failed pack leaves the old
 * ones in use.
 */
#include "engine/ui/draw/UiFontFace.h"

#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/GlyphBaker.h"
#include "engine/render/Texture.h"

namespace engine {

struct UiFontFace::Impl {
    FontFile file;
};

namespace {

constexpr int kMaxAtlasSide = 4096;
// Texels between glyphs: the atlas is mipmapped, and a slightly shrunk text samples the
// second level, where one texel of padding would let neighbours bleed in.
constexpr int kPadding = 2;

}  // namespace

UiFontFace::UiFontFace() = default;
UiFontFace::~UiFontFace() = default;

// The file is opened before the face is made, so a face that is returned has an open font.
std::unique_ptr<UiFontFace> UiFontFace::Load(const std::string& path) {
    auto impl = std::make_unique<Impl>();
    if (!impl->file.Open(path)) return nullptr;
    std::unique_ptr<UiFontFace> face(new UiFontFace());
    face->path_ = path;
    face->impl_ = std::move(impl);
    return face;
}

// Heights match exactly, so 24 and 24.5 are separate sizes. A miss rebuilds sizes_, which ends
// every pointer returned earlier: fetch sizes again after asking for a new one.
const UiFontSize* UiFontFace::Size(float pixelHeight) {
    if (auto it = sizes_.find(pixelHeight); it != sizes_.end()) return &it->second;
    std::map<float, UiFontSize> wanted;
    for (const auto& [height, size] : sizes_)
        wanted[height].pixelHeight = height;
    wanted[pixelHeight].pixelHeight = pixelHeight;
    if (!Pack(wanted)) return nullptr;
    return &sizes_.at(pixelHeight);
}

// Packs once for all heights. Starting empty, three heights cost three bakes here, but 1 + 2 + 3 =
// 6 through Size.
bool UiFontFace::BakeSizes(std::span<const float> pixelHeights) {
    std::map<float, UiFontSize> wanted;
    for (const auto& [height, size] : sizes_)
        wanted[height].pixelHeight = height;
    for (float height : pixelHeights)
        wanted[height].pixelHeight = height;
    return Pack(wanted);
}

// Only the keys of `wanted` are read. The new sizes are built aside and swapped in at the end.
bool UiFontFace::Pack(const std::map<float, UiFontSize>& wanted) {
    std::vector<float> heights;
    for (const auto& [height, unused] : wanted)
        heights.push_back(height);
    std::optional<BakedGlyphs> baked =
        BakeGlyphs(impl_->file, path_, heights, kPadding, kMaxAtlasSide, "UiFontAtlas");
    if (!baked) return false;
    std::map<float, UiFontSize> sizes;
    for (BakedSize& b : baked->sizes) {
        UiFontSize& size = sizes[b.pixelHeight];
        size.pixelHeight = b.pixelHeight;
        size.ascent = b.ascent;
        size.descent = b.descent;
        size.lineHeight = b.lineHeight;
        size.glyphs = std::move(b.glyphs);
        // Glyph sizes reach the font's kerning through this pointer, so the face must outlive them
        // and stay at its address.
        size.face = this;
    }
    atlas_ = std::move(baked->atlas);
    // Each size is baked at the pixels it is drawn at, so the atlas is never shrunk much.
    atlas_->mipmaps = false;
    sizes_ = std::move(sizes);
    return true;
}

float UiFontFace::Kerning(char32_t left, char32_t right, float pixelHeight) const {
    return impl_->file.Kerning(left, right, pixelHeight);
}

const GlyphInfo& UiFontSize::Glyph(char32_t codePoint) const {
    if (auto it = glyphs.find(codePoint); it != glyphs.end()) return it->second;
    // Every size needs a baked '?', or `at` throws for a character the font lacks.
    return glyphs.at(U'?');
}

float UiFontSize::Kerning(char32_t left, char32_t right) const {
    return face ? face->Kerning(left, right, pixelHeight) : 0.0f;
}

}  // namespace engine
