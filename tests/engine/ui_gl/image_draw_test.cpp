/*
 * Builds small canvases, draws them and checks the captured pixels: plain and translucent boxes,
 * button tints, the focus frame, sprites, partial fills, transforms and render textures. The tests
 * change an image or its button, then call Capture, which shows the state as it is at that moment.
 * Expected positions follow from the layout: anchored position {0, 0} is pixel (640, 360), one
 * canvas unit is one pixel, and y grows upwards. Sprites reach their textures by name through the
 * UI system's texture registry, so a texture has to be registered before a sprite can show it.
 */
#include <cmath>

#include "UiGlTest.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Sprite.h"

using namespace engine;
using vantry::test::BoundsOf;
using vantry::test::CountPixels;
using vantry::test::PixelNear;

namespace {

class ImageDrawTest : public vantry::test::UiGlTest {
protected:
    // The sprite holds only the texture's name, so the same string must serve for the registry
    // entry and for textureName. Callers still set rect, border and pixelsPerUnit themselves.
    Sprite& MakeSprite(const std::string& name, std::shared_ptr<Texture> texture) {
        UiSystem::Get().Textures().Add(name, std::move(texture));
        Sprite& sprite = GetEngine().Assets().Create<Sprite>(name);
        sprite.textureName = name;
        return sprite;
    }
    // The green and blue limits keep white and yellow from counting as red. An edge pixel blended
    // half and half with black has r = 0.5 and is not counted either.
    static bool IsRed(const Color& c) { return c.r > 0.5f && c.g < 0.2f && c.b < 0.2f; }
};

TEST_F(ImageDrawTest, AnImageShowsItsColourOverItsRectAndNothingAround) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    MakeImage(canvas, "box", {100, 50}, {200, 100}, {0.9f, 0.2f, 0.1f, 1.0f});
    PixelImage image = Capture();
    Keep(image, "ui_image_box");
    // The rect spans x 640..840, y 360..460.
    EXPECT_TRUE(PixelNear(image, 740, 410, {0.9f, 0.2f, 0.1f}));
    // Two pixels in from opposite corners, so a rect that is shifted or too small by a few pixels
    // fails here even though its centre is right.
    EXPECT_TRUE(PixelNear(image, 642, 362, {0.9f, 0.2f, 0.1f}));
    EXPECT_TRUE(PixelNear(image, 838, 458, {0.9f, 0.2f, 0.1f}));
    // Three pixels beyond each side: 640 - 3, 840 + 3, 360 - 3 and 460 + 3. Only the first point
    // names std::pair; the list's type is deduced from it, which lets the others be plain braces.
    for (auto [x, y] : {std::pair{637, 410}, {843, 410}, {740, 357}, {740, 463}})
        EXPECT_TRUE(PixelNear(image, x, y, Color::Black())) << x << ", " << y;
    // The count must be exact, 20000 pixels: the sides fall on whole pixels, so one row or column
    // too many or too few shows up.
    const auto bounds = BoundsOf(image, [](const Color& c) { return c.r > 0.5f; });
    EXPECT_EQ(bounds.count, 200 * 100);
}

TEST_F(ImageDrawTest, TranslucentImagesBlendOverWhatIsBehindInCanvasOrder) {
    // Canvases by sort order, whatever the order they were made in; inside one, later siblings
    // on top.
    SceneObject& top = MakeCanvas("top", 5).GetSceneObject();
    // Made second but with the lower sort order, so it has to end up underneath; drawing in
    // creation order would hide the red square.
    SceneObject& bottom = MakeCanvas("bottom", 0).GetSceneObject();
    MakeImage(bottom, "blue", {0, 0}, {400, 400}, Color::Blue());
    MakeImage(bottom, "green", {0, 0}, {300, 300}, Color::Green());
    MakeImage(top, "half red", {0, 0}, {200, 200}, {1, 0, 0, 0.5f});
    PixelImage image = Capture();
    // The squares reach 200, 150 and 100 pixels from the centre. At 175 only blue is left, at 125
    // green covers blue, and at the centre all three overlap.
    EXPECT_TRUE(PixelNear(image, 640 + 175, 360, Color::Blue()));
    EXPECT_TRUE(PixelNear(image, 640 + 125, 360, Color::Green()));
    // Half red over opaque green: 0.5 * (1, 0, 0) + 0.5 * (0, 1, 0) = (0.5, 0.5, 0). The blue
    // below green adds nothing.
    EXPECT_TRUE(PixelNear(image, 640, 360, {0.5f, 0.5f, 0.0f}, 0.03f));
}

TEST_F(ImageDrawTest, AButtonsPressedAndDisabledLooksTintItsImage) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    // On a white face the pixel read back is the tint itself.
    Image& face = MakeImage(canvas, "button", {0, 0}, {200, 100}, Color::White());
    auto& button = face.GetSceneObject().AddComponent<Button>();
    EXPECT_TRUE(PixelNear(Capture(), 640, 360, Color::White()));

    PointerEventData press;
    // The handler is called directly, so no hit testing takes part; the test covers only the look
    // that follows from the press.
    button.OnPointerDown(press);
    const float pressed = button.colors.pressedColor.r;
    EXPECT_TRUE(PixelNear(Capture(), 640, 360, {pressed, pressed, pressed}, 0.02f));

    // Released before it is disabled, so that the pressed state is over when the disabled tint is
    // measured.
    button.OnPointerUp(press);
    button.SetInteractable(false);
    // The disabled tint is also half transparent, over the black screen.
    const Color d = button.colors.disabledColor;
    // Over black a blend leaves colour times alpha: a channel of 0.8 at alpha 0.5 would read 0.4.
    EXPECT_TRUE(PixelNear(Capture(), 640, 360, {d.r * d.a, d.g * d.a, d.b * d.a}, 0.02f));
}

TEST_F(ImageDrawTest, TheFocusedButtonIsFramedWhileKeysAreInUse) {
    auto& keys = InputService().AddSource<ScriptedInput>();
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    Image& face = MakeImage(canvas, "button", {0, 0}, {200, 100}, {0.2f, 0.3f, 0.8f, 1.0f});
    face.GetSceneObject().AddComponent<Button>();
    StepFrames(1);
    // The frame lies outside the rect (x 540..740, y 310..410), on top of everything.
    auto framed = [](const PixelImage& image) {
        // The bluish face has r = 0.2 and fails the limit, so only the white frame is counted.
        return CountPixels(image,
                           [](const Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; });
    };
    EXPECT_EQ(framed(Capture()), 0);

    keys.Press(InputNames::Submit);
    StepFrames(1);
    PixelImage image = Capture();
    Keep(image, "ui_focus_frame");
    // 600 is about the outline of the 200 by 100 rect, 2 * (200 + 100), so a frame has to be
    // thicker than a single pixel line to pass.
    EXPECT_GT(framed(image), 4 * 150);
    // One point just outside each side, three or four pixels off: above, below, left and right.
    for (auto [x, y] : {std::pair{640, 413}, {640, 306}, {537, 360}, {743, 360}})
        EXPECT_TRUE(PixelNear(image, x, y, Color::White(), 0.1f)) << x << ", " << y;
    EXPECT_TRUE(PixelNear(image, 640, 360, {0.2f, 0.3f, 0.8f}, 0.06f)) << "the face shows through";

    // The press lands far from the button, so the frame has to go because a pointer was used, not
    // because the button was clicked.
    UiSystem::Get().Events().PointerDown(0, {100, 100});  // the pointer is in use again
    UiSystem::Get().Events().PointerUp(0, {100, 100});
    EXPECT_EQ(framed(Capture()), 0);
}

TEST_F(ImageDrawTest, ASpriteShowsItsPartOfTheTextureTintedByTheColour) {
    // A 4×2 texture whose left half is a red/green/blue/white checker of single pixels and
    // whose right half is black; the sprite takes the left half only.
    auto texture = std::make_shared<Texture>("sheet", 4, 2, Color::Black());
    texture->SetPixel(0, 0, Color::Red());
    texture->SetPixel(1, 0, Color::Green());
    texture->SetPixel(0, 1, Color::Blue());
    texture->SetPixel(1, 1, Color::White());
    // Point sampling keeps each texel a flat square; smoothing would mix neighbouring colours at
    // the sampled points.
    texture->filter = TextureFilter::Point;
    Sprite& sprite = MakeSprite("sheet", texture);
    // In texels, from the lower-left corner: columns 0 and 1 of 4, which leaves out the black
    // half.
    sprite.rect = {0, 0, 2, 2};

    SceneObject& canvas = MakeCanvas().GetSceneObject();
    Image& plain = MakeImage(canvas, "plain", {-200, 0}, {200, 200}, Color::White());
    plain.sprite = &sprite;
    Image& tinted = MakeImage(canvas, "tinted", {200, 0}, {200, 200}, {1, 1, 1, 1});
    tinted.sprite = &sprite;
    // Replaces the white given at creation.
    tinted.color = {0.5f, 0.5f, 0.5f, 1.0f};
    PixelImage image = Capture();
    Keep(image, "ui_sprite");
    // `plain` spans x 340..540, y 260..460.
    EXPECT_TRUE(PixelNear(image, 390, 310, Color::Red()));
    // Two texels over 200 pixels make squares of 100, so the samples sit at their centres, 340 +
    // 50 and 340 + 150. Texture row 0 is the lower one on screen.
    EXPECT_TRUE(PixelNear(image, 490, 310, Color::Green()));
    EXPECT_TRUE(PixelNear(image, 390, 410, Color::Blue()));
    EXPECT_TRUE(PixelNear(image, 490, 410, Color::White()));
    // `tinted` spans x 740..940, so this is its white upper-right texel times 0.5; the next point
    // is the red lower-left one times 0.5.
    EXPECT_TRUE(PixelNear(image, 890, 410, {0.5f, 0.5f, 0.5f}, 0.02f));
    EXPECT_TRUE(PixelNear(image, 790, 310, {0.5f, 0.0f, 0.0f}, 0.02f));
}

TEST_F(ImageDrawTest, ASlicedSpriteKeepsItsBordersAndStretchesItsMiddle) {
    // 3×3 texels: a red frame one texel wide around a green middle.
    auto texture = std::make_shared<Texture>("frame", 3, 3, Color::Red());
    texture->SetPixel(1, 1, Color::Green());
    texture->filter = TextureFilter::Point;
    Sprite& sprite = MakeSprite("frame", texture);
    sprite.rect = {0, 0, 3, 3};
    // One texel on each side, which leaves the single green texel as the part that stretches.
    sprite.border = {1, 1, 1, 1};
    sprite.pixelsPerUnit = 0.1f;  // a texel is 10 canvas units
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    Image& panel = MakeImage(canvas, "panel", {0, 0}, {300, 200}, Color::White());
    panel.sprite = &sprite;
    panel.type = ImageType::Sliced;
    PixelImage image = Capture();
    // The panel spans x 490..790, y 260..460; the frame stays 10 pixels wide.
    EXPECT_TRUE(PixelNear(image, 495, 360, Color::Red()));
    EXPECT_TRUE(PixelNear(image, 785, 360, Color::Red()));
    EXPECT_TRUE(PixelNear(image, 640, 455, Color::Red()));
    // 15 pixels in, just past the 10 pixel border. Stretched as a whole, the frame would be 300 /
    // 3 = 100 pixels wide and this point red.
    EXPECT_TRUE(PixelNear(image, 505, 360, Color::Green()));
    EXPECT_TRUE(PixelNear(image, 640, 360, Color::Green()));
    EXPECT_TRUE(PixelNear(image, 640, 445, Color::Green()));
}

TEST_F(ImageDrawTest, AFilledImageCoversTheFractionItsFillSays) {
    // The amount fixes how much area is covered, and the points fix which part: half from the left
    // and half from the right have the same area.
    struct Case {
        const char* name;
        FillMethod method;
        // Its meaning depends on the method: 0 is left, bottom or the lower-left corner, 1 is the
        // right or top for the straight fills, and 2 is the top for Radial360.
        int origin;
        bool clockwise;
        float amount;
        // Points in 0..1 of the rect that must be filled, and that must stay empty.
        std::vector<Vector2> filled, empty;
    } cases[] = {
        {"horizontal from the left",
         FillMethod::Horizontal,
         0,
         true,
         0.5f,
         {{0.2f, 0.5f}},
         {{0.8f, 0.5f}}},
        {"horizontal from the right",
         FillMethod::Horizontal,
         1,
         true,
         0.5f,
         {{0.8f, 0.5f}},
         {{0.2f, 0.5f}}},
        {"vertical from the bottom",
         FillMethod::Vertical,
         0,
         true,
         0.25f,
         {{0.5f, 0.1f}},
         {{0.5f, 0.4f}}},
        {"vertical from the top",
         FillMethod::Vertical,
         1,
         true,
         0.5f,
         {{0.5f, 0.8f}},
         {{0.5f, 0.2f}}},
        // From the bottom, clockwise on screen: over the left side first.
        {"radial 360 from the bottom, clockwise",
         FillMethod::Radial360,
         0,
         true,
         0.5f,
         {{0.2f, 0.5f}, {0.3f, 0.1f}},
         {{0.8f, 0.5f}, {0.7f, 0.1f}}},
        {"radial 360 from the bottom, anticlockwise",
         FillMethod::Radial360,
         0,
         false,
         0.5f,
         {{0.8f, 0.5f}},
         {{0.2f, 0.5f}}},
        {"radial 360 from the top, a quarter clockwise",
         FillMethod::Radial360,
         2,
         true,
         0.25f,
         {{0.7f, 0.8f}},
         {{0.3f, 0.8f}, {0.7f, 0.2f}}},
        {"radial 90 from the lower-left corner, anticlockwise",
         FillMethod::Radial90,
         0,
         false,
         0.5f,
         {{0.8f, 0.3f}},
         {{0.3f, 0.8f}}},
        {"radial 180 from the bottom, clockwise",
         FillMethod::Radial180,
         0,
         true,
         0.5f,
         {{0.2f, 0.3f}},
         {{0.8f, 0.3f}}},
    };
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    Image& bar = MakeImage(canvas, "bar", {0, 0}, {400, 200}, Color::Red());
    bar.type = ImageType::Filled;
    // The bar's pixels: 640 - 200 and 360 - 100 give the lower-left corner.
    const Rect rect{440, 260, 400, 200};
    for (const Case& c : cases) {
        // One image serves all cases, so each case sets all four fill properties and nothing
        // carries over from the one before.
        bar.fillMethod = c.method;
        bar.fillOrigin = c.origin;
        bar.fillClockwise = c.clockwise;
        bar.SetFillAmount(c.amount);
        PixelImage image = Capture();
        if (c.method == FillMethod::Radial360 && c.origin == 0 && c.clockwise)
            Keep(image, "ui_fill_radial");
        const int filled = CountPixels(image, IsRed);
        // 0.01 of 80000 pixels allows 800 either way. For Radial90 at 0.5 the cut must run corner
        // to corner; a true 45 degrees would cover 60000 pixels, 0.75 of this wide rect.
        EXPECT_NEAR(filled / (rect.width * rect.height), c.amount, 0.01f) << c.name;
        for (Vector2 n : c.filled) {
            // From a fraction of the rect to a pixel: {0.2, 0.5} becomes (440 + 80, 260 + 100) =
            // (520, 360).
            const Vector2 p = rect.Min() + n * rect.Size();
            EXPECT_TRUE(IsRed(image.At(static_cast<int>(p.x), static_cast<int>(p.y))))
                << c.name << " at " << n.x << ", " << n.y;
        }
        for (Vector2 n : c.empty) {
            const Vector2 p = rect.Min() + n * rect.Size();
            EXPECT_FALSE(IsRed(image.At(static_cast<int>(p.x), static_cast<int>(p.y))))
                << c.name << " at " << n.x << ", " << n.y;
        }
    }
    // Still set up as in the last case, Radial180; an empty fill must not leave even a sliver.
    bar.SetFillAmount(0.0f);
    EXPECT_EQ(CountPixels(Capture(), IsRed), 0);
}

TEST_F(ImageDrawTest, ARotatedAndScaledImageIsDrawnWhereItsTransformPutsIt) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    Image& box = MakeImage(canvas, "box", {0, 0}, {200, 20}, Color::Red());
    box.GetTransform().SetLocalRotation(QuatAngleAxis(90.0f, Vec3::Forward));
    // The scale acts before the rotation: 200 * 1.5 = 300 along the bar, then turned upright. The
    // other way round the bar would be 30 wide and 200 high.
    box.GetTransform().SetLocalScale({1.5f, 1.0f, 1.0f});
    PixelImage image = Capture();
    // Turned upright and stretched along its own x: 20 wide, 300 high about the centre.
    const auto b = BoundsOf(image, IsRed);
    EXPECT_NEAR(b.Width(), 20, 1);
    EXPECT_NEAR(b.Height(), 300, 1);
    // Pixels 630 to 649 average 639.5 rather than 640, hence the tolerance of one.
    EXPECT_NEAR((b.minX + b.maxX) / 2.0f, 640.0f, 1.0f);
    EXPECT_NEAR((b.minY + b.maxY) / 2.0f, 360.0f, 1.0f);
}

TEST_F(ImageDrawTest, ARenderTextureShowsTheCamerasPicture) {
    // A camera that sees nothing but its clear colour, drawing into a texture the image names.
    Camera& camera = AddCamera("map camera", {0, 100, 0}, {0, 0, 0});
    camera.backgroundColor = {0.2f, 0.7f, 0.3f, 1.0f};
    camera.targetTexture = std::make_shared<RenderTexture>("map", 64, 64);
    // The registry and the camera share one texture object, so the name leads to what the camera
    // draws.
    UiSystem::Get().Textures().Add("map", camera.targetTexture);
    Sprite& sprite = GetEngine().Assets().Create<Sprite>("map");
    sprite.textureName = "map";  // no rect: the whole picture

    SceneObject& canvas = MakeCanvas().GetSceneObject();
    Image& view = MakeImage(canvas, "map view", {0, 0}, {300, 300}, Color::White());
    view.sprite = &sprite;
    PixelImage image = Capture();
    Keep(image, "ui_render_texture");
    EXPECT_TRUE(PixelNear(image, 640, 360, {0.2f, 0.7f, 0.3f}));
    // Ten pixels in from the lower-left corner of the rect (x 490..790, y 210..510), to show that
    // the picture fills it.
    EXPECT_TRUE(PixelNear(image, 500, 220, {0.2f, 0.7f, 0.3f}));
    // Left of the image the screen stays black: the camera's clear colour goes to its texture, not
    // to the screen.
    EXPECT_TRUE(PixelNear(image, 400, 360, Color::Black()));
}

TEST_F(ImageDrawTest, ASpriteWhoseTextureIsMissingDrawsItsColour) {
    // Created without MakeSprite, which would register a texture under the name.
    Sprite& sprite = GetEngine().Assets().Create<Sprite>("lost");
    sprite.textureName = "no such texture";
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    Image& icon = MakeImage(canvas, "icon", {0, 0}, {100, 100}, Color::Green());
    icon.sprite = &sprite;
    EXPECT_TRUE(PixelNear(Capture(), 640, 360, Color::Green()));
}

}  // namespace
