#include <gtest/gtest.h>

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
    EXPECT_EQ(DecodeUtf8("\xE2\x82\xBD"), U"\u20BD");
    EXPECT_EQ(DecodeUtf8("a\xC3"), U"a\uFFFD");                    // cut short
    EXPECT_EQ(DecodeUtf8("\xC0\xAFx"), U"\uFFFD\uFFFDx");          // overlong
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a surrogate
}

class FontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { font = Font::Load(Font::DefaultPath(), 32.0f); }
    static void TearDownTestSuite() { font.reset(); }
    static std::shared_ptr<Font> font;
};
std::shared_ptr<Font> FontTest::font;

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
        Vector2 expectedMinCorner;  // in units of the block size
    };
    const Case cases[] = {{TextAnchor::UpperLeft, {0.0f, -1.0f}},
                          {TextAnchor::MiddleCenter, {-0.5f, -0.5f}},
                          {TextAnchor::LowerRight, {-1.0f, 0.0f}}};
    for (const Case& c : cases) {
        TextLayoutSettings settings;
        settings.anchor = c.anchor;
        const TextLayoutResult r = LayoutText(*font, "Hg\nWide line", settings);
        ASSERT_FALSE(r.quads.empty());
        Vector2 lo(1e9f), hi(-1e9f);
        for (const GlyphQuad& q : r.quads) {
            lo = glm::min(lo, q.min);
            hi = glm::max(hi, q.max);
        }
        // Ink lies inside the block (with a pixel of slack for glyph padding).
        const Vector2 blockMin = c.expectedMinCorner * r.size;
        EXPECT_GE(lo.x, blockMin.x - 1.5f);
        EXPECT_GE(lo.y, blockMin.y - 1.5f);
        EXPECT_LE(hi.x, blockMin.x + r.size.x + 1.5f);
        EXPECT_LE(hi.y, blockMin.y + r.size.y + 1.5f);
        // and fills most of it across.
        EXPECT_GT(hi.x - lo.x, 0.9f * r.size.x);
    }
    EXPECT_NEAR(LayoutText(*font, "a\nb\nc").size.y,
                font->Ascent() - font->Descent() + 2.0f * font->LineHeight(), 1e-3f);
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
    EXPECT_EQ(mesh->VertexCount(), 8u);
    EXPECT_EQ(mesh->Colors()[0], Color::Red());
    EXPECT_NEAR(mesh->GetBounds().center.x, 0.0f, 0.05f);
    EXPECT_LT(mesh->GetBounds().Size().y, 0.5f);
    const std::uint64_t version = mesh->Version();
    EXPECT_EQ(text.RenderMesh()->Version(), version);

    text.text = "+100";
    text.color = Color::Yellow();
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
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
}

}  // namespace
