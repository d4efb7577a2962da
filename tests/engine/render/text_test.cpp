/*
 * Follows text from bytes to mesh: decoding UTF-8, looking up glyphs in a font, laying out lines
 * around an anchor or in a box, and building the quads of a TextMesh. The font tests share one
 * loaded font and lay text out at the size it was loaded with, so positions can be compared in
 * font pixels. Loading can fail and give null, which is why each of those tests asserts the font
 * before using it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "NullRenderFixture.h"
#include "engine/platform/Log.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Utf8.h"
#include "support/ErrorLogCheck.h"

using namespace engine;

namespace {

TEST(Utf8Test, DecodesLatinCyrillicAndReplacesMalformedBytes) {
    EXPECT_EQ(DecodeUtf8("Az"), U"Az");
    EXPECT_EQ(DecodeUtf8("Привет"), U"Привет");
    // Three bytes carry 4 + 6 + 6 bits of the code point: 0x2, 0x02 and 0x3D make 0x20BD.
    EXPECT_EQ(DecodeUtf8("\xE2\x82\xBD"), U"\u20BD");
    EXPECT_EQ(DecodeUtf8("a\xC3"), U"a\uFFFD");                    // cut short
    // Each bad byte gives its own replacement character, and decoding picks up again at the next
    // good byte, here x.
    EXPECT_EQ(DecodeUtf8("\xC0\xAFx"), U"\uFFFD\uFFFDx");          // overlong
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a surrogate
}

class FontTest : public ::testing::Test {
protected:
    // Loaded once for the whole suite and released after its last test, so the tests must treat
    // the font as read-only.
    static void SetUpTestSuite() { font = Font::Load(Font::DefaultPath(), 32.0f); }
    static void TearDownTestSuite() { font.reset(); }
    static std::shared_ptr<Font> font;
};
std::shared_ptr<Font> FontTest::font;

// Text in the font's own pixels, round the origin.
TextStyle InPixels(TextAnchor anchor) {
    TextStyle style;
    // Equal to the size the suite loads the font with, so the layout is not scaled.
    style.fontSize = 32.0f;
    style.anchor = anchor;
    style.alignment = TextAlignment::Left;
    return style;
}

TEST_F(FontTest, CoversLatinAndCyrillic) {
    ASSERT_NE(font, nullptr);
    for (char32_t c : std::u32string(U"AZaz09?!Ёё АЯая€₽№—…")) {
        EXPECT_TRUE(font->HasGlyph(c)) << static_cast<std::uint32_t>(c);
    }
    EXPECT_FALSE(font->HasGlyph(U'\u4E2D'));
    // Missing glyphs fall back to the question mark.
    EXPECT_EQ(font->Glyph(U'\u4E2D').advance, font->Glyph(U'?').advance);
    // Glyph coverage reached the atlas.
    const GlyphInfo& a = font->Glyph(U'Ж');
    const auto& atlas = *font->Atlas();
    // The glyph's uv rectangle times the atlas size gives its pixels. Their alpha is summed, so a
    // glyph that has metrics but was never drawn into the atlas would give 0 and fail.
    float alpha = 0.0f;
    for (int y = static_cast<int>(a.uvMin.y * atlas.Height());
         y < static_cast<int>(a.uvMax.y * atlas.Height()); ++y) {
        for (int x = static_cast<int>(a.uvMin.x * atlas.Width());
             x < static_cast<int>(a.uvMax.x * atlas.Width()); ++x)
            alpha += atlas.GetPixel(x, y).a;
    }
    EXPECT_GT(alpha, 20.0f);
}

TEST_F(FontTest, AnchorsPlaceTheBlockAroundTheOrigin) {
    ASSERT_NE(font, nullptr);
    struct Case {
        TextAnchor anchor;
        // Y points up, so a block hung from its upper left corner spans 0 to its width across and
        // minus its height to 0 down; its lowest corner is (0, -1) block sizes.
        Vector2 expectedMinCorner;  // in units of the block size
    };
    const Case cases[] = {{TextAnchor::UpperLeft, {0.0f, -1.0f}},
                          {TextAnchor::MiddleCenter, {-0.5f, -0.5f}},
                          {TextAnchor::LowerRight, {-1.0f, 0.0f}}};
    for (const Case& c : cases) {
        const TextLayout r = LayOutText(*font, "Hg\nWide line", {}, InPixels(c.anchor));
        ASSERT_FALSE(r.glyphs.empty());
        const Vector2 size(r.width, r.height);
        // The bounds start inside out, so the first glyph sets both corners.
        Vector2 lo(1e9f), hi(-1e9f);
        for (const TextGlyph& q : r.glyphs) {
            lo = glm::min(lo, q.min);
            hi = glm::max(hi, q.max);
        }
        // Ink lies inside the block (with a pixel of slack for glyph padding).
        const Vector2 blockMin = c.expectedMinCorner * size;
        EXPECT_GE(lo.x, blockMin.x - 1.5f);
        EXPECT_GE(lo.y, blockMin.y - 1.5f);
        EXPECT_LE(hi.x, blockMin.x + size.x + 1.5f);
        EXPECT_LE(hi.y, blockMin.y + size.y + 1.5f);
        // and fills most of it across.
        EXPECT_GT(hi.x - lo.x, 0.9f * size.x);
    }
    // Three lines take two line steps plus one span from ascent to descent. Descent is negative
    // below the baseline, so subtracting it adds to the height.
    EXPECT_NEAR(LayOutText(*font, "a\nb\nc", {}, InPixels(TextAnchor::UpperLeft)).height,
                font->Ascent() - font->Descent() + 2.0f * font->LineHeight(), 1e-3f);
}

// World text aligns its lines inside the block; a label in a rect (no alignment of its own)
// puts each line where the anchor says, in the box.
TEST_F(FontTest, LinesAlignInTheBlockAsAskedOrInTheBoxByTheAnchor) {
    ASSERT_NE(font, nullptr);
    struct Case {
        std::optional<TextAlignment> alignment;
        TextBox box;
        float across;  // 0 left edges line up, 0.5 centres, 1 right edges
        float at;      // where they line up in the box
    };
    const Case cases[] = {
        {TextAlignment::Left, {}, 0.0f, 0.0f},
        {TextAlignment::Center, {}, 0.5f, 0.0f},
        {TextAlignment::Right, {}, 1.0f, 0.0f},
        {std::nullopt, {{100.0f, 0.0f}, {400.0f, 200.0f}}, 0.5f, 300.0f},
    };
    // In the last case the box starts at x = 100 and is 400 wide, so the line centres must meet at
    // 100 + 400 / 2 = 300.
    for (const Case& c : cases) {
        // Without an alignment the anchor decides where a line goes, so that case needs a centred
        // anchor to reach the middle of the box.
        TextStyle style = InPixels(c.alignment ? TextAnchor::UpperLeft : TextAnchor::UpperCenter);
        style.alignment = c.alignment;
        const TextLayout r = LayOutText(*font, "Hg\nWide line", c.box, style);
        ASSERT_EQ(r.lines.size(), 2u);
        // The widths have to differ clearly, because lines of equal width would line up the same
        // way under every alignment.
        EXPECT_GT(r.lines[1].width, r.lines[0].width + 10.0f);
        // Round the origin the block spans 0 .. its width (anchor UpperLeft).
        const float expected = c.alignment ? r.width * c.across : c.at;
        for (const TextLine& line : r.lines)
            EXPECT_NEAR(line.origin.x + line.width * c.across, expected, 1e-3f);
    }
}

class TextMeshTest : public vantry::test::NullRenderTest {};

TEST_F(TextMeshTest, RebuildsWhenTheTextOrColourChanges) {
    auto& text = ActiveScene().CreateObject("popup").AddComponent<TextMesh>();
    text.text = "15";
    text.color = Color::Red();
    text.characterSize = 0.5f;
    text.anchor = TextAnchor::MiddleCenter;
    const Mesh* mesh = text.RenderMesh();
    ASSERT_NE(mesh, nullptr);
    // Each character becomes one quad of four vertices: 2 × 4 here, and 4 × 4 = 16 for "+100"
    // below.
    EXPECT_EQ(mesh->VertexCount(), 8u);
    EXPECT_EQ(mesh->Colors()[0], Color::Red());
    EXPECT_NEAR(mesh->GetBounds().center.x, 0.0f, 0.05f);
    EXPECT_LT(mesh->GetBounds().Size().y, 0.5f);
    const std::uint64_t version = mesh->Version();
    // With nothing changed, asking again must not rebuild the mesh, so the version stays the same.
    EXPECT_EQ(text.RenderMesh()->Version(), version);

    text.text = "+100";
    text.color = Color::Yellow();
    // The fields are written directly, with no setter to announce a change, so the difference has
    // to be noticed in RenderMesh itself.
    mesh = text.RenderMesh();
    EXPECT_EQ(mesh->VertexCount(), 16u);
    EXPECT_EQ(mesh->Colors()[0], Color::Yellow());

    AddCamera("cam", {0, 0, -5});
    StepFrames(1);
    EXPECT_EQ(Visible("cam"), 1);
}

TEST(FontLoadTest, AMissingFileIsLoggedAndGivesNull) {
    vantry::test::ExpectErrorLog logged("/nonexistent/font.ttf");
    LogCapture log;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    // The message has to name the path, so that the log tells which font failed to load.
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
}

}  // namespace
