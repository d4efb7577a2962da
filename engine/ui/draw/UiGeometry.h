#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TextAnchor.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/draw/UiTextLayout.h"

namespace engine {

class Graphic;
class Sprite;
class Texture;
class RenderTexture;
class UiFonts;
struct UiFontSize;
class UiTextures;

// One corner of a user-interface triangle, in screen pixels (origin lower-left, y up).
struct UiVertex {
    Vector2 position{0.0f};
    Vector2 uv{0.0f};
    std::uint8_t color[4] = {255, 255, 255, 255};  // straight alpha
    std::uint8_t unused[4] = {0, 0, 0, 0};
};
static_assert(sizeof(UiVertex) == 24);

// What a batch samples: a texture, a render texture, or nothing (solid shapes only).
struct UiTextureRef {
    const Texture* texture = nullptr;
    const RenderTexture* renderTexture = nullptr;
    bool Empty() const { return !texture && !renderTexture; }
    friend bool operator==(const UiTextureRef&, const UiTextureRef&) = default;
};

// Triangles `firstIndex` .. + `indexCount` of the index list, drawn in one call: textured
// (the colour times the texture) or, with an empty texture, solid (the colour alone, nothing
// sampled); blended over what is under it, or written over it when every triangle is opaque.
struct UiBatch {
    UiTextureRef texture;
    bool blend = true;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// A frame's user interface as triangles in as few batches as the picture allows: a graphic
// joins an earlier batch of the same kind (texture and blending) when nothing drawn after
// that batch overlaps it, so what overlaps still draws back to front.
struct UiDrawData {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch> batches;
    int graphics = 0;  // graphics that produced triangles
    // Pixels the triangles cover (their areas, overlaps counted each time, off-screen parts
    // included), and the part of it that is blended.
    double coveredPixels = 0.0;
    double blendedPixels = 0.0;

    void Clear();
};

// Turns the user interface's draw list into triangles: images (solid or sprite; simple,
// sliced, tiled and filled: horizontal, vertical and radial) and texts (from the fonts'
// atlases). Each graphic is placed by its object's Transform, so canvas scaling, tweened scale
// and rotation all apply. Fully transparent graphics (invisible touch areas) add nothing.
// No GL here: the renderer uploads the result.
class UiGeometryBuilder {
public:
    explicit UiGeometryBuilder(UiFonts& fonts) : fonts_(fonts) {}

    // Fills `out` (cleared first) with `drawList`, in order; sprites' pictures come from
    // `textures`. A focus outline is drawn last, over everything, as a white frame with a dark
    // rim (so it shows on light and dark faces alike), kFocusFramePixels wide whatever the
    // canvas scale.
    static constexpr float kFocusFramePixels = 6.0f;
    void Build(const std::vector<Graphic*>& drawList, const UiTextures& textures, UiDrawData& out,
               const std::optional<FocusOutline>& focus = std::nullopt);
    // Whether Build would make again what the last Build made: the same graphics in the same
    // order, each in the same colour, place, rect, picture, fill, text and text style, under
    // the same focus outline and text scale. False before the first Build. Far cheaper than a
    // Build, so an interface that did not change keeps its triangles where they are.
    bool SameAsLastBuild(const std::vector<Graphic*>& drawList, const UiTextures& textures,
                         const std::optional<FocusOutline>& focus = std::nullopt) const;
    // The player's text size (UiSystem::TextScale): texts are drawn up to `scale` times their
    // font size, as large as they fit.
    void SetTextScale(float scale) { textScale_ = scale; }
    // The size, in rect units, `text` is drawn at now.
    float DrawnSize(const Text& text);

private:
    // What a text's drawn size was worked out from, and the size.
    struct FittedSize {
        std::string text, font;
        Vector2 rectSize{0.0f};
        int fontSize = 0;
        float scale = 1.0f, unitsToPixels = 1.0f, lineSpacing = 1.0f;
        int overflow = 0;   // the wrap modes
        float size = 0.0f;  // 0 until worked out
    };
    // A text as last set, so a text that did not change is not laid out again each frame.
    struct LaidOutText {
        std::string text;
        const UiFontSize* font = nullptr;
        // Held so that a later atlas (a new bake) can never take this one's address.
        std::shared_ptr<Texture> atlas;
        Rect rect;
        UiTextStyle style;
        UiTextLayout layout;
    };
    const UiTextLayout& LayOut(const Text& text, const UiFontSize& font, const Rect& rect,
                               const UiTextStyle& style);
    float UnitsToPixels(const Text& text);
    float FitSize(const Text& text, float unitsToPixels);

    void AddImage(const Image& image, const UiTextures& textures);
    // When `image` is drawn as one solid axis-aligned quad (no picture; simple, sliced, tiled,
    // or filled across or up), that quad's local corners.
    static bool SolidQuadOf(const Image& image, const UiTextures& textures, Vector2& lo,
                            Vector2& hi);
    // That quad, less what opaque rectangles drawn later hide.
    void AddSolidQuad(const Vector2& lo, const Vector2& hi);
    void AddText(const Text& text);
    void AddFocusFrame(const FocusOutline& focus);
    // A frame `width` wide round the outside of local rect `r`.
    void AddFrame(const Rect& r, float width);
    static bool HasGlyphs(const Text& text);
    const UiFontSize* FontFor(const Text& text);
    // The triangles added from here to EndGraphic are one graphic's, sampling `texture` (none:
    // solid) and blended unless `opaque`.
    void BeginGraphic(const UiTextureRef& texture, bool opaque);
    // Puts the graphic's triangles into the earliest batch of its kind that nothing drawn
    // later overlaps, or a new one.
    void EndGraphic();
    std::uint32_t AddVertex(const Vector2& screen, const Vector2& uv);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // An axis-aligned quad of local rect `min`..`max` with uvs `uvMin`..`uvMax`.
    void AddQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin,
                 const Vector2& uvMax);

    // What a graphic's triangles are made from, strings apart (see Drawn).
    struct DrawnKey {
        const Graphic* graphic = nullptr;
        Color color;
        Matrix4 toScreen{1.0f};
        Rect rect;
        // Images: the picture and how it fills the rect.
        const Sprite* sprite = nullptr;
        const void* picture = nullptr;  // the texture or render texture the sprite names
        int pictureWidth = 0;
        int pictureHeight = 0;
        Rect spriteRect;
        Vector4 border{0.0f};
        float pixelsPerUnit = 0.0f;
        ImageType type = ImageType::Simple;
        FillMethod fillMethod = FillMethod::Horizontal;
        int fillOrigin = 0;
        bool fillClockwise = false;
        bool preserveAspect = false;
        float fillAmount = 0.0f;
        // Texts: the style (the text and font names are kept in Drawn).
        int fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 0.0f;
        HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
        VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
        Color shadowColor;
        friend bool operator==(const DrawnKey&, const DrawnKey&) = default;
    };
    struct Drawn {
        DrawnKey key;
        std::string text, font;
    };
    static DrawnKey KeyOf(const Graphic& graphic, const UiTextures& textures);

    // A batch being gathered: its graphics' screen bounds, for the overlap test, and indices.
    struct Box {
        Vector2 min, max;
    };
    // An opaque axis-aligned rectangle, and its place in the draw list.
    struct Occluder {
        std::size_t seq = 0;
        Box box;
    };
    // No rotation (nor shear): a local rect stays an axis-aligned one on the screen.
    static bool Unrotated(const Matrix4& m);
    static Box ScreenBox(const Matrix4& m, const Vector2& lo, const Vector2& hi);
    struct Run {
        UiTextureRef texture;
        bool blend = true;
        std::vector<Box> boxes;
        std::vector<std::uint32_t> indices;
    };

    UiFonts& fonts_;
    UiDrawData* out_ = nullptr;
    // The graphic being added.
    Matrix4 toScreen_{1.0f};
    std::uint8_t color_[4] = {255, 255, 255, 255};
    bool open_ = false;
    UiTextureRef texture_;
    bool blend_ = true;
    std::uint32_t firstVertex_ = 0;
    std::vector<std::uint32_t> indices_;
    std::size_t seq_ = 0;  // its place in the draw list
    std::vector<Occluder> occluders_;
    std::vector<Box> pieces_, scratch_;
    // This build's batches: the first runCount_ of runs_ (kept for their storage).
    std::vector<Run> runs_;
    std::size_t runCount_ = 0;
    // What the last Build drew, for SameAsLastBuild.
    bool built_ = false;
    std::vector<Drawn> drawn_;
    std::optional<FocusOutline> builtFocus_;
    float builtTextScale_ = 1.0f;
    std::set<std::string, std::less<>> missingTextures_;  // warned about once each
    float textScale_ = 1.0f;
    // By text; an entry of a text that is gone is only ever reused by a text at the same address,
    // which checks it like any other.
    std::unordered_map<const Text*, FittedSize> fitted_;
    std::unordered_map<const Text*, LaidOutText> laidOut_;  // the same, for layouts
};

}  // namespace engine
