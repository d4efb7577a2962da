/*
 * Draws HUD-like layouts through the real renderer and checks the captured pixels together with
 * the renderer's own figures: graphics, draw calls, covered and blended pixels, and rebuilds.
 * Capture draws a frame and refreshes those figures, so they are read after it. The statistics
 * show how the work was done and the pixels show that the saving did not change the picture.
 * Canvas offsets count from an anchor, by default the screen's centre, while picture coordinates
 * count from the lower left, so the centre is 640, 360 on the default screen.
 */
#include <cmath>
#include <functional>
#include <string>

#include "UiGlTest.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

using namespace engine;
using vantry::test::BoundsOf;
using vantry::test::PixelBounds;

namespace {

class HudDrawTest : public vantry::test::UiGlTest {
protected:
    // The two tests cannot both hold, as green must be below 0.2 for one and above 0.5 for the
    // other. That lets the button and the text be measured in the same picture.
    static bool IsRed(const Color& c) { return c.r > 0.5f && c.g < 0.2f && c.b < 0.2f; }
    static bool IsWhite(const Color& c) { return c.r > 0.5f && c.g > 0.5f && c.b > 0.5f; }
};

TEST_F(HudDrawTest, APhoneLayoutKeepsItsCornersOnScreenAndItsTextReadableAt1280x720) {
    struct Case {
        const char* name;
        Vector2 reference;
        float match;
    } cases[] = {
        {"16:9 phone, matching both", {1920, 1080}, 0.5f},
        {"19.5:9 phone, matching both", {2340, 1080}, 0.5f},
        {"19.5:9 phone, matching the height", {2340, 1080}, 1.0f},
        {"19.5:9 phone, matching the width", {2340, 1080}, 0.0f},
    };
    // The expected sizes are multiples of the canvas's own scale. The smallest comes from matching
    // the width of 2340: 1280 / 2340 is about 0.547, which makes the digits about 0.63 * 36 *
    // 0.547 = 12 pixels high, still above the limit of 10.
    for (const Case& c : cases) {
        Canvas& canvas = MakeCanvas();
        canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
        canvas.referenceResolution = c.reference;
        canvas.matchWidthOrHeight = c.match;
        SceneObject& root = canvas.GetSceneObject();
        // The smallest HUD text at the top left, a red button at the bottom right: each hangs
        // from its corner of the screen.
        Text& coins = MakeText(root, "coins", {170, -60}, {300, 80}, 36, "1234", {0, 1});
        coins.alignment = TextAnchor::MiddleLeft;
        // The centre is 150 from both edges and half the size is 110, which leaves the gap of 40.
        MakeImage(root, "attack", {-150, 150}, {220, 220}, Color::Red(), {1, 0});

        PixelImage image = Capture();
        if (c.match == 0.5f && c.reference.x == 2340) Keep(image, "ui_phone_layout");
        const float scale = canvas.ScaleFactor();
        const PixelBounds text = BoundsOf(image, IsWhite);
        const PixelBounds button = BoundsOf(image, IsRed);
        ASSERT_FALSE(text.Empty()) << c.name;
        ASSERT_FALSE(button.Empty()) << c.name;
        // The button's far corner sits 40 reference units from the screen's corner.
        EXPECT_NEAR(1280 - 1 - button.maxX, 40 * scale, 1.5f) << c.name;
        // Rows count up from the bottom of the screen, so the button's lowest row is its gap, and
        // the text's distance from the top is measured from 720.
        EXPECT_NEAR(button.minY, 40 * scale, 1.5f) << c.name;
        EXPECT_NEAR(button.Width(), 220 * scale, 1.5f) << c.name;
        // Digits are about 0.63 of the font's pixel height; the text starts 20 units in.
        EXPECT_NEAR(text.Height(), 0.63f * 36 * scale, 0.1f * 36 * scale) << c.name;
        EXPECT_NEAR(text.minX, 20 * scale, 4.0f) << c.name;
        EXPECT_GE(text.Height(), 10) << c.name << ": too small to read";
        EXPECT_GT(720 - text.maxY, 0) << c.name;
        // Without this the canvas would still be drawn in the next case and its widgets would
        // widen the measured bounds.
        DestroyImmediate(root);
    }
}

TEST_F(HudDrawTest, GraphicsOfOneKindThatOverlapNothingBetweenShareADrawCall) {
    SceneObject& root = MakeCanvas().GetSceneObject();
    // Panels are 25 wide at steps of 30, and the labels sit in a row of their own above them, so
    // no graphic covers another. The panels' differing colours must not split the call.
    for (int i = 0; i < 40; ++i) {
        MakeImage(root, "panel", {-600.0f + 30.0f * i, -300.0f}, {25, 25},
                  {0.2f, 0.5f + 0.01f * i, 0.8f, 0.9f});
        // Every fourth panel gets a label, ten in all, which makes 50 graphics with the 40 panels.
        if (i % 4 == 0)
            MakeText(root, "label", {-600.0f + 30.0f * i, -250.0f}, {120, 40}, 20, "Label");
    }
    Capture();
    // Side by side, panels and labels interleaved: one call for the shapes, one for the font.
    EXPECT_EQ(UiRenderer().LastStats().graphics, 50);
    EXPECT_EQ(UiRenderer().LastStats().drawCalls, 2);

    // A black text over a sprite must come after it: the run of texts is broken there.
    auto texture = Texture::Solid(8, 8, Color::White());
    UiSystem::Get().Textures().Add("icon", texture);
    Sprite& sprite = GetEngine().Assets().Create<Sprite>("icon");
    sprite.textureName = "icon";
    Image& icon = MakeImage(root, "icon", {0, 0}, {64, 64}, Color::White());
    icon.sprite = &sprite;
    Text& over = MakeText(root, "over", {0, 0}, {200, 40}, 20, "Over");
    over.color = Color::Black();
    over.alignment = TextAnchor::MiddleCenter;
    PixelImage image = Capture();
    EXPECT_EQ(UiRenderer().LastStats().graphics, 52);
    // The shapes, the labels, the textured icon and the text over it. The last cannot join the
    // labels' call, as it would then be drawn before the icon.
    EXPECT_EQ(UiRenderer().LastStats().drawCalls, 4);
    int darkOnIcon = 0;
    // This square lies just inside the 64 pixel icon, so dark pixels here come from the text.
    for (int y = 360 - 30; y < 360 + 30; ++y) {
        for (int x = 640 - 30; x < 640 + 30; ++x)
            darkOnIcon += image.At(x, y).r < 0.3f;
    }
    EXPECT_GT(darkOnIcon, 20) << "the text is hidden under the icon";
    // The screen is black under the interface, so a missing icon would make the whole square dark.
    // The upper limit catches that.
    EXPECT_LT(darkOnIcon, 60 * 60 / 2);

    // Every size of a font shares its atlas; another font has an atlas of its own.
    MakeText(root, "title", {0, 200}, {600, 100}, 80, "Title");
    // The big title overlaps nothing, so it joins a run of texts that is already there.
    Capture();
    EXPECT_EQ(UiRenderer().LastStats().drawCalls, 4);
    MakeText(root, "bold", {0, 300}, {600, 100}, 20, "Bold").font = "DejaVuSans-Bold";
    Capture();
    EXPECT_EQ(UiRenderer().LastStats().drawCalls, 5);
}

TEST_F(HudDrawTest, OnlyWhatLetsTheScreenShowThroughIsBlended) {
    SceneObject& root = MakeCanvas().GetSceneObject();
    MakeImage(root, "opaque", {-300, 0}, {100, 50}, Color::Red());
    MakeImage(root, "shade", {0, 0}, {100, 50}, {0, 0, 0, 0.5f});
    MakeImage(root, "touch area", {300, 0}, {400, 400}, Color::Clear());
    PixelImage image = Capture();
    const gl::UiDrawStats& stats = UiRenderer().LastStats();
    // The red and the half-transparent boxes cover 5000 pixels each. The clear one would add
    // 160000, so it must be left out altogether; the two draw calls are those of the other two.
    EXPECT_DOUBLE_EQ(stats.coveredPixels, 2 * 100 * 50);
    // Half-transparent black over a black screen cannot be seen in the picture, so the figures
    // have to show that it was blended.
    EXPECT_DOUBLE_EQ(stats.blendedPixels, 100 * 50);
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_TRUE(vantry::test::PixelNear(image, 640 - 300, 360, Color::Red()));
}

TEST_F(HudDrawTest, AnUnchangedHudIsNotRebuiltAndEveryChangeRebuildsIt) {
    SceneObject& root = MakeCanvas().GetSceneObject();
    // A grey ground makes a dark shadow visible, which it would not be on the bare black screen.
    MakeImage(root, "backdrop", {0, 0}, {1280, 720}, {0.5f, 0.5f, 0.5f, 1.0f});
    Image& panel = MakeImage(root, "panel", {-300, 0}, {200, 100}, Color::Red());
    Image& bar = MakeImage(root, "bar", {0, -200}, {400, 30}, Color::White());
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.SetFillAmount(0.5f);
    Text& score = MakeText(root, "score", {250, 0}, {300, 80}, 40, "100");
    score.alignment = TextAnchor::MiddleCenter;
    auto texture = Texture::Checker(8, 8, 4, Color::White(), Color::Blue());
    UiSystem::Get().Textures().Add("badge", texture);
    // Made before the first capture but not yet used by any image, so that the later change is the
    // assignment alone.
    Sprite& badge = GetEngine().Assets().Create<Sprite>("badge");
    badge.textureName = "badge";

    const PixelImage first = Capture();
    ASSERT_TRUE(UiRenderer().LastStats().rebuilt);
    // The count so far is the base for what follows, whatever it was at the start.
    int rebuilds = UiRenderer().Rebuilds();
    for (int i = 0; i < 3; ++i) {
        const PixelImage again = Capture();
        EXPECT_FALSE(UiRenderer().LastStats().rebuilt);
        EXPECT_EQ(again.rgba, first.rgba) << "the kept triangles draw the same picture";
    }
    EXPECT_EQ(UiRenderer().Rebuilds(), rebuilds);

    // The order matters, because changes add up: the picture's part can show only once the panel
    // has the badge, and "shown" needs "hidden" before it. Each change must also alter the
    // picture, since the pixels are compared too.
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"a text", [&] { score.SetText("250"); }},
        {"a text's size", [&] { score.fontSize = 30; }},
        {"a text's shadow",
         [&] {
             score.shadowColor = {0, 0, 0, 0.5f};
         }},
        {"a colour", [&] { panel.color = Color::Green(); }},
        {"a pressed tint",
         [&] {
             panel.SetTint({0.5f, 0.5f, 0.5f, 1.0f});
         }},
        {"a rect",
         [&] {
             panel.GetRectTransform().SetSizeDelta({150, 100});
         }},
        {"a move",
         [&] {
             panel.GetRectTransform().SetAnchoredPosition({-320, 10});
         }},
        {"a fill", [&] { bar.SetFillAmount(0.3f); }},
        {"a picture", [&] { panel.sprite = &badge; }},
        {"the picture's part",
         [&] {
             badge.rect = {0, 0, 4, 4};
         }},
        {"hidden", [&] { panel.GetSceneObject().SetActive(false); }},
        {"shown", [&] { panel.GetSceneObject().SetActive(true); }},
        {"disabled", [&] { score.SetEnabled(false); }},
    };
    for (const Change& change : changes) {
        const PixelImage before = Capture();
        change.apply();
        const PixelImage after = Capture();
        EXPECT_TRUE(UiRenderer().LastStats().rebuilt) << change.what;
        // Exactly one rebuild for each change. The expected count goes up here and carries over to
        // the next change.
        EXPECT_EQ(UiRenderer().Rebuilds(), ++rebuilds) << change.what;
        EXPECT_NE(after.rgba, before.rgba) << change.what << " shows";
        // A second capture with nothing altered must reuse the triangles, which proves that the
        // change was not left marked as pending.
        Capture();
        EXPECT_FALSE(UiRenderer().LastStats().rebuilt) << change.what << ", then kept";
        EXPECT_EQ(UiRenderer().Rebuilds(), rebuilds) << change.what;
    }
}

TEST_F(HudDrawTest, WhatAnOpaqueShapeHidesIsNotDrawnAndTheEdgesStayWhole) {
    // A button on a shaded rim, as the HUD's buttons are; another rim drawn over its button.
    SceneObject& root = MakeCanvas().GetSceneObject();
    const Color shade{0.1f, 0.1f, 0.8f, 0.6f};
    MakeImage(root, "rim", {-200, 0}, {300, 300}, shade);
    MakeImage(root, "button", {-200, 0}, {200, 200}, Color::Red());
    MakeImage(root, "under", {200, 0}, {200, 200}, Color::Red());
    MakeImage(root, "over", {200, 0}, {300, 300}, shade);
    const PixelImage image = Capture();
    const gl::UiDrawStats& stats = UiRenderer().LastStats();
    const double rim = 300.0 * 300.0, button = 200.0 * 200.0;
    // A rim is 90000 pixels and a button 40000. The first rim loses the part under its opaque
    // button, leaving 50000, but the second is drawn on top and hides nothing, being see-through.
    // That gives 220000 covered, of which 50000 + 90000 = 140000 are blended.
    EXPECT_NEAR(stats.coveredPixels, (rim - button) + button + button + rim, 60.0);
    EXPECT_NEAR(stats.blendedPixels, (rim - button) + rim, 60.0);

    // The first button covers pixels 340..539 both ways (and rows 260..459), its rim 290..589.
    // The trimmed rim shows, pixel by pixel, right up to the button: no gap, no doubled shade.
    const Color rimColour = image.At(295, 360);
    auto expect = [&](int x, int y) {
        const bool onButton = x >= 340 && x <= 539 && y >= 260 && y <= 459;
        EXPECT_TRUE(vantry::test::PixelNear(image, x, y, onButton ? Color::Red() : rimColour))
            << x << ", " << y;
    };
    for (int x = 290; x <= 589; ++x) {
        // Rows on both sides of the button's lower and upper edges, its middle, and the rim's
        // first and last rows.
        for (int y : {210, 259, 260, 360, 459, 460, 509})
            expect(x, y);
    }
    // Columns on both sides of the button's left and right edges, over the rim's full height.
    for (int y = 210; y <= 509; ++y) {
        for (int x : {339, 340, 539, 540})
            expect(x, y);
    }
    EXPECT_FALSE(vantry::test::PixelNear(image, 840, 360, Color::Red()))
        << "the rim drawn over the second button shades it";
}

class HudDrawOnGlesTest : public vantry::test::UiGlTest {
protected:
    // A smaller screen, so the centre is 160, 120 in this test.
    HudDrawOnGlesTest() : UiGlTest(320, 240, GraphicsApi::GLES) {}
};

TEST_F(HudDrawOnGlesTest, ImagesAndTextDrawOnOpenGlEs) {
    // Stops here if the context is not OpenGL ES, as the checks below would then say nothing about
    // it.
    ASSERT_TRUE(GetWindow().IsGles());
    SceneObject& root = MakeCanvas().GetSceneObject();
    MakeImage(root, "box", {-80, 0}, {100, 100}, Color::Red());
    MakeText(root, "text", {80, 0}, {140, 60}, 24, "GLES");
    PixelImage image = Capture();
    EXPECT_TRUE(vantry::test::PixelNear(image, 80, 120, Color::Red()));
    // Testing green alone picks out the text, because the red box has none.
    const PixelBounds text = BoundsOf(image, [](const Color& c) { return c.g > 0.5f; });
    EXPECT_GT(text.count, 50);
    // The text's box is 140 wide with its centre at 160 + 80, so it begins at 170, and no glyph
    // may start to the left of that.
    EXPECT_GE(text.minX, 160 + 10);
}

}  // namespace
