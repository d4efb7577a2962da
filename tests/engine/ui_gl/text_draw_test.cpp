#include <cmath>
#include <string>
#include <utility>

#include "UiGlTest.h"
#include "engine/platform/Localization.h"
#include "engine/render/Font.h"
#include "engine/ui/draw/UiFonts.h"

using namespace engine;
using vantry::test::BoundsOf;
using vantry::test::IsLit;
using vantry::test::PixelBounds;

namespace {

class TextDrawTest : public vantry::test::UiGlTest {
protected:
    // A text in a 400×200 rect at the screen's centre (x 440..840, y 260..460).
    Text& CentredText(const std::string& content, int fontSize = 32) {
        if (!canvas_) canvas_ = &MakeCanvas().GetSceneObject();
        return MakeText(*canvas_, "text", {0, 0}, {400, 200}, fontSize, content);
    }
    PixelBounds LitBounds() { return BoundsOf(Capture(), IsLit); }

    static constexpr Rect kRect{440, 260, 400, 200};
    SceneObject* canvas_ = nullptr;
};

TEST_F(TextDrawTest, GlyphsAreDrawnInsideTheTextsRectInItsColour) {
    Text& text = CentredText("Hello, world");
    text.color = {0.1f, 0.9f, 0.2f, 1.0f};
    PixelImage image = Capture();
    Keep(image, "ui_text_hello");
    const PixelBounds lit = BoundsOf(image, IsLit);
    ASSERT_GT(lit.count, 300);
    EXPECT_GE(lit.minX, kRect.x);
    EXPECT_LE(lit.maxX, kRect.x + kRect.width);
    EXPECT_GE(lit.minY, kRect.y);
    EXPECT_LE(lit.maxY, kRect.y + kRect.height);
    // Fully covered glyph pixels carry the text's colour; none is any other hue.
    const PixelBounds green =
        BoundsOf(image, [](const Color& c) { return c.g > 0.85f && c.r < 0.2f && c.b < 0.25f; });
    EXPECT_GT(green.count, 100);
    const PixelBounds offHue =
        BoundsOf(image, [](const Color& c) { return c.r > c.g || c.b > c.g; });
    EXPECT_EQ(offHue.count, 0);
}

TEST_F(TextDrawTest, AShadowLiesUnderTheGlyphsDownAndToTheRight) {
    canvas_ = &MakeCanvas().GetSceneObject();
    MakeImage(*canvas_, "white", {0, 0}, {1400, 800}, Color::White());  // the whole screen
    Text& text = CentredText("Shadow", 40);
    auto dark = [](const Color& c) { return c.r < 0.5f; };
    text.color = Color::Black();
    const PixelBounds glyphs = BoundsOf(Capture(), dark);
    ASSERT_GT(glyphs.count, 300);
    // White on white: the text alone does not show; its shadow does.
    text.color = Color::White();
    EXPECT_EQ(BoundsOf(Capture(), dark).count, 0) << "no shadow was asked for";
    text.shadowColor = Color::Black();
    const PixelImage image = Capture();
    Keep(image, "ui_text_shadow");
    const PixelBounds shadow = BoundsOf(image, dark);
    EXPECT_GT(shadow.count, 100);
    // Three canvas units at one unit a pixel.
    EXPECT_EQ(shadow.maxX, glyphs.maxX + 3);
    EXPECT_EQ(shadow.minY, glyphs.minY - 3);
    // Hidden with its text.
    text.color.a = 0.0f;
    EXPECT_EQ(BoundsOf(Capture(), dark).count, 0);
}

TEST_F(TextDrawTest, TheAlignmentPlacesTheTextInItsRect) {
    struct Case {
        TextAnchor alignment;
        // Where the lit pixels must reach, in pixels from the rect's sides (-1: not checked).
        int left, right, top, bottom;
    } cases[] = {
        {TextAnchor::UpperLeft, 4, -1, 10, -1},
        {TextAnchor::UpperRight, -1, 4, 10, -1},
        {TextAnchor::LowerLeft, 4, -1, -1, 10},
        {TextAnchor::LowerRight, -1, 4, -1, 10},
    };
    Text& text = CentredText("Hello");
    for (const Case& c : cases) {
        text.alignment = c.alignment;
        const PixelBounds lit = LitBounds();
        const int name = static_cast<int>(c.alignment);
        if (c.left >= 0) {
            EXPECT_LE(lit.minX - kRect.x, c.left) << name;
        }
        if (c.right >= 0) {
            EXPECT_LE(kRect.x + kRect.width - 1 - lit.maxX, c.right) << name;
        }
        if (c.top >= 0) {
            EXPECT_LE(kRect.y + kRect.height - 1 - lit.maxY, c.top) << name;
        }
        if (c.bottom >= 0) {
            EXPECT_LE(lit.minY - kRect.y, c.bottom) << name;
        }
    }
    text.alignment = TextAnchor::MiddleCenter;
    const PixelBounds lit = LitBounds();
    EXPECT_NEAR((lit.minX + lit.maxX) / 2.0f, 640.0f, 3.0f);
    EXPECT_NEAR((lit.minY + lit.maxY) / 2.0f, 360.0f, 6.0f);
}

TEST_F(TextDrawTest, TheFontSizeIsInCanvasUnitsScaledByTheCanvas) {
    Text& text = CentredText("Hxh", 20);
    text.alignment = TextAnchor::MiddleCenter;
    const int small = LitBounds().Height();
    text.fontSize = 40;
    const int large = LitBounds().Height();
    EXPECT_NEAR(large, 2.0f * small, 0.15f * small);

    text.fontSize = 20;
    canvas_->GetComponent<Canvas>()->constantScaleFactor = 2.0f;
    EXPECT_NEAR(LitBounds().Height(), 2.0f * small, 0.15f * small);
}

TEST_F(TextDrawTest, LongTextWrapsBetweenWordsInsideTheRect) {
    const std::string sentence = "The quick brown fox jumps over the lazy dog";
    Text& text = CentredText(sentence, 24);
    text.GetRectTransform().SetSizeDelta({200, 200});  // x 540..740
    PixelImage image = Capture();
    Keep(image, "ui_text_wrapped");
    const PixelBounds wrapped = BoundsOf(image, IsLit);
    EXPECT_GE(wrapped.minX, 540);
    EXPECT_LE(wrapped.maxX, 740);
    EXPECT_GT(wrapped.Height(), 2 * 24);  // at least three lines

    text.horizontalOverflow = HorizontalWrapMode::Overflow;
    const PixelBounds oneLine = LitBounds();
    EXPECT_GT(oneLine.Width(), 400);
    EXPECT_LT(oneLine.Height(), 2 * 24);

    // Truncated to whole lines that fit: only the first in a rect one line high.
    text.horizontalOverflow = HorizontalWrapMode::Wrap;
    text.verticalOverflow = VerticalWrapMode::Truncate;
    text.GetRectTransform().SetSizeDelta({200, 30});
    const PixelBounds truncated = LitBounds();
    EXPECT_GT(truncated.count, 0);
    EXPECT_LT(truncated.Height(), 30);
}

TEST_F(TextDrawTest, AFontIsAPathOrANameAndAnUnknownOneFallsBackToDejaVuSans) {
    Text& text = CentredText("Hello, world");
    text.font = Localization::CurrentFont();
    const PixelImage byPath = Capture();
    text.font = "DejaVuSans";
    EXPECT_EQ(Capture().rgba, byPath.rgba);
    text.font = "NoSuchFont";
    EXPECT_EQ(Capture().rgba, byPath.rgba);
    text.font = "DejaVuSans-Bold";
    const PixelImage bold = Capture();
    EXPECT_GT(BoundsOf(bold, IsLit).count, BoundsOf(byPath, IsLit).count * 6 / 5);
}

TEST_F(TextDrawTest, CyrillicTextDrawsItsOwnGlyphs) {
    Text& text = CentredText("Привет, мир");
    const PixelImage cyrillic = Capture();
    Keep(cyrillic, "ui_text_cyrillic");
    // A font without these letters would draw its '?' for each.
    text.SetText("??????, ???");
    EXPECT_GT(BoundsOf(cyrillic, IsLit).count, 300);
    EXPECT_NE(Capture().rgba, cyrillic.rgba);
}

// A text is laid out again only when it changes: each change shows at once, and coming back
// to an earlier content draws exactly what it drew then.
TEST_F(TextDrawTest, AChangedTextDrawsItsNewContentAndTheSameContentTheSame) {
    Text& text = CentredText("Score 10");
    const PixelImage first = Capture();
    EXPECT_EQ(Capture().rgba, first.rgba) << "unchanged, drawn again";
    for (const char* content : {"Score 100", "Score 1O", "score 10"}) {
        text.SetText(content);
        EXPECT_NE(Capture().rgba, first.rgba) << content;
    }
    text.SetText("Score 10");
    EXPECT_EQ(Capture().rgba, first.rgba);
    text.SetText("");
    EXPECT_EQ(BoundsOf(Capture(), IsLit).count, 0);
    text.SetText("Score 10");
    EXPECT_EQ(Capture().rgba, first.rgba);
}

TEST_F(TextDrawTest, TheTextSizeGrowsTextsAsFarAsTheyFitTheirRects) {
    // Roomy: a short line in its 400×200 rect grows the whole way.
    Text& roomy = CentredText("Hxh", 20);
    roomy.alignment = TextAnchor::MiddleCenter;
    const int normal = LitBounds().Height();
    UiSystem::Get().SetTextScale(1.5f);
    EXPECT_NEAR(LitBounds().Height(), 1.5f * normal, 0.15f * normal);

    // Tight: a word that fills its button's width keeps to it, one line, not broken.
    roomy.SetText("Continue");
    roomy.fontSize = 40;
    roomy.GetRectTransform().SetSizeDelta({190, 60});  // x 545..735
    UiSystem::Get().SetTextScale(1.0f);
    const PixelBounds own = LitBounds();
    ASSERT_GT(own.Width(), 150) << "the word nearly fills the rect at its own size";
    UiSystem::Get().SetTextScale(2.0f);
    const PixelBounds larger = LitBounds();
    EXPECT_GE(larger.minX, 545);
    EXPECT_LE(larger.maxX, 735);
    EXPECT_GE(larger.Width(), own.Width()) << "never smaller than its own size";
    EXPECT_LT(larger.Height(), 2 * 40) << "on one line";

    // A one-line label in a rect tall enough for two stays one line: it grows only as far as
    // its width lets it.
    roomy.SetText("Turn camera right");
    roomy.fontSize = 24;
    roomy.GetRectTransform().SetSizeDelta({260, 140});
    UiSystem::Get().SetTextScale(1.0f);
    const int oneLine = LitBounds().Height();
    UiSystem::Get().SetTextScale(2.0f);
    const PixelBounds label = LitBounds();
    EXPECT_LT(label.Height(), oneLine * 3 / 2);
    EXPECT_GE(label.Height(), oneLine);

    // Wrapped: more lines where the rect has room for them, never past its bottom.
    roomy.SetText("The quick brown fox jumps over the lazy dog");
    roomy.fontSize = 24;
    roomy.GetRectTransform().SetSizeDelta({300, 200});  // y 260..460
    UiSystem::Get().SetTextScale(1.0f);
    const PixelBounds wrapped = LitBounds();
    UiSystem::Get().SetTextScale(2.0f);
    const PixelBounds grown = LitBounds();
    EXPECT_GT(grown.Height(), wrapped.Height() * 5 / 4);
    EXPECT_GE(grown.minY, 260);
    EXPECT_LE(grown.maxY, 460);

    // Out of range is brought into it.
    for (const auto& [asked, kept] :
         {std::pair{0.5f, 1.0f}, {9.0f, UiSystem::kMaxTextScale}, {std::nanf(""), 1.0f}}) {
        UiSystem::Get().SetTextScale(asked);
        EXPECT_EQ(UiSystem::Get().TextScale(), kept) << asked;
    }
}

// The font is baked once, at every size the interface draws: a screen that later shows a size
// of its own (a bigger title, the player's text size) bakes nothing, so it shows without a
// hitch.
TEST_F(TextDrawTest, ANewTextSizeLaterBakesNothing) {
    Text& text = CentredText("Hxh", 20);
    const int before = GlyphBakes();
    Capture();
    ASSERT_EQ(GlyphBakes(), before + 1) << "the first text bakes its font";
    for (int size : {7, 13, 24, 37, 50, 71, 96, 150, 240}) {
        text.fontSize = size;
        EXPECT_TRUE(LitBounds().count > 0) << size;
    }
    for (float scale : {0.8f, 1.3f, 2.0f}) {
        UiSystem::Get().SetTextScale(scale);
        Capture();
    }
    UiSystem::Get().SetTextScale(1.0f);
    EXPECT_EQ(GlyphBakes(), before + 1) << "a size was baked again";
}

// The font baked ahead (as the game's start does while its window opens) is the one the first
// frame draws with: it is not baked a second time.
TEST_F(TextDrawTest, TheFirstFrameTakesTheFontBakedAhead) {
    const int before = GlyphBakes();
    {
        const WorkAhead ahead = UiFonts::BakeAhead(Text().font);
        CentredText("Hxh", 40);
        EXPECT_GT(LitBounds().count, 0);
    }  // a bake not taken would be finished here
    EXPECT_EQ(GlyphBakes(), before + 1);
}

}  // namespace
