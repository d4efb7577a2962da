#include <cmath>

#include "UiTest.h"
#include "engine/core/Transform.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/OrientationLayout.h"

using namespace engine;

namespace {

class RectTest : public vantry::test::UiTest {};

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

TEST_F(RectTest, PointAnchorsAndPivotsPlaceARectOnTheScreen) {
    struct Case {
        Vector2 anchor, pivot, position;
        Rect screen;
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {590.0f, 335.0f, 100.0f, 50.0f}},
        {{0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 20.0f}, {10.0f, 20.0f, 100.0f, 50.0f}},
        {{1.0f, 1.0f}, {1.0f, 1.0f}, {-10.0f, -20.0f}, {1170.0f, 650.0f, 100.0f, 50.0f}},
        // The pivot is what the anchored position places.
        {{0.0f, 1.0f}, {0.5f, 0.5f}, {60.0f, -40.0f}, {10.0f, 655.0f, 100.0f, 50.0f}},
    };
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    for (const Case& c : cases) {
        RectTransform& rt = MakeRect(canvas, "r", {0.0f, 0.0f}, {100.0f, 50.0f});
        rt.SetAnchors(c.anchor, c.anchor);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.position);
        ExpectRect(rt.ScreenRect(), c.screen);
        // The Transform sits at the pivot, in screen pixels.
        const Vector3 p = rt.GetTransform().Position();
        EXPECT_NEAR(p.x, c.screen.x + c.pivot.x * 100.0f, 1e-3f);
        EXPECT_NEAR(p.y, c.screen.y + c.pivot.y * 50.0f, 1e-3f);
    }
}

TEST_F(RectTest, StretchedAnchorsFollowTheParentAndNestedRectsFollowThem) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    RectTransform& panel = MakeRect(canvas, "panel", {0.0f, 0.0f}, {0.0f, 0.0f});
    panel.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    panel.SetSizeDelta({-20.0f, -40.0f});
    ExpectRect(panel.ScreenRect(), {10.0f, 20.0f, 1260.0f, 680.0f});

    panel.FillParent(10.0f, 30.0f, 5.0f, 15.0f);
    ExpectRect(panel.ScreenRect(), {10.0f, 5.0f, 1240.0f, 700.0f});

    // Top-centre of the panel, hanging 10 below its top edge.
    RectTransform& title =
        MakeRect(panel.GetSceneObject(), "title", {0.0f, -10.0f}, {200.0f, 50.0f});
    title.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    title.SetPivot({0.5f, 1.0f});
    ExpectRect(title.ScreenRect(), {530.0f, 645.0f, 200.0f, 50.0f});

    // A stretch inside a stretch: half the panel's width, full height less 100.
    RectTransform& column =
        MakeRect(panel.GetSceneObject(), "column", {0.0f, 0.0f}, {0.0f, -100.0f});
    column.SetAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
    ExpectRect(column.ScreenRect(), {630.0f, 55.0f, 620.0f, 600.0f});

    // Resizing the panel moves what hangs from it.
    panel.FillParent(0.0f, 0.0f, 0.0f, 0.0f);
    ExpectRect(title.ScreenRect(), {540.0f, 660.0f, 200.0f, 50.0f});
    EXPECT_NEAR(title.GetTransform().Position().y, 710.0f, 1e-3f);
}

TEST_F(RectTest, ScaleWithScreenSizeFitsAPhoneShapedReferenceToTheScreen) {
    struct Case {
        ScreenMatchMode mode;
        float match;
        float scale;
    } cases[] = {
        {ScreenMatchMode::MatchWidthOrHeight, 0.0f, 0.8f},
        {ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.0f},
        {ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(0.8f)},
        {ScreenMatchMode::Expand, 0.0f, 0.8f},
        {ScreenMatchMode::Shrink, 0.0f, 1.0f},
    };
    Canvas& canvas = MakeCanvas();
    canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1600.0f, 720.0f};  // 20:9, on a 16:9 screen
    RectTransform& corner =
        MakeRect(canvas.GetSceneObject(), "corner", {0.0f, 0.0f}, {100.0f, 100.0f});
    corner.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    corner.SetPivot({1.0f, 1.0f});
    for (const Case& c : cases) {
        canvas.screenMatchMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas.Size().x, 1280.0f / c.scale, 1e-2f);
        const float side = 100.0f * c.scale;
        ExpectRect(corner.ScreenRect(), {1280.0f - side, 720.0f - side, side, side});
    }
    canvas.screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    canvas.matchWidthOrHeight = 0.0f;
    UiSystem::Get().SetScreenSize({2560.0f, 1440.0f});
    EXPECT_NEAR(canvas.ScaleFactor(), 1.6f, 1e-4f);
    ExpectRect(corner.ScreenRect(), {2400.0f, 1280.0f, 160.0f, 160.0f});
}

// Turned upright, the canvas scales to its upright reference; an OrientationLayout moves a
// rect to its portrait place and fits a wide panel to the width whole, and turned back every
// rect is as it was built.
TEST_F(RectTest, AnUprightScreenTakesThePortraitReferenceAndArrangement) {
    Canvas& canvas = MakeCanvas();
    canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1920.0f, 1080.0f};
    canvas.screenMatchMode = ScreenMatchMode::Expand;
    canvas.portraitReferenceResolution = {1080.0f, 1920.0f};
    SceneObject& root = canvas.GetSceneObject();
    RectTransform& button = MakeRect(root, "button", {300.0f, 0.0f}, {200.0f, 100.0f});
    RectTransform& panel = MakeRect(root, "panel", {0.0f, 0.0f}, {0.0f, 0.0f});
    panel.FillParent();
    RectTransform& wideChild =
        MakeRect(panel.GetSceneObject(), "child", {0.0f, 0.0f}, {1800.0f, 100.0f});
    RectTransform& row = MakeRect(panel.GetSceneObject(), "row", {0.0f, 200.0f}, {100.0f, 50.0f});
    auto& layout = root.AddComponent<OrientationLayout>();
    layout.AddPortraitPlace(button, {{0.5f, 0.5f}, {0.0f, 500.0f}, {400.0f, 100.0f}});
    layout.AddPortraitFit(panel, 2000.0f, 1.5f);
    StepFrames(1);
    const Rect wideButton = button.ScreenRect();
    const Rect wideChildRect = wideChild.ScreenRect();
    const float wideRowY = row.ScreenRect().Center().y;
    EXPECT_FALSE(layout.IsPortrait());

    UiSystem::Get().SetScreenSize({720.0f, 1280.0f});
    StepFrames(1);
    EXPECT_TRUE(layout.IsPortrait());
    EXPECT_NEAR(canvas.ScaleFactor(), 720.0f / 1080.0f, 1e-4f);
    // 400 × 100 units at 2/3 of a pixel each, 500 units above the middle.
    const float px = 720.0f / 1080.0f;
    ExpectRect(button.ScreenRect(),
               {360.0f - 200.0f * px, 640.0f + 450.0f * px, 400.0f * px, 100.0f * px});
    // The panel laid out 2000 units wide, scaled to the canvas's 1080: its 1800-unit child is
    // 1800 × 0.54 units, and still inside the screen.
    const Rect child = wideChild.ScreenRect();
    EXPECT_NEAR(child.width, 1800.0f * (1080.0f / 2000.0f) * (720.0f / 1080.0f), 0.01f);
    EXPECT_GE(child.x, 0.0f);
    EXPECT_LE(child.x + child.width, 720.0f);
    EXPECT_NEAR(panel.ScreenRect().height, 1280.0f, 0.01f) << "the fitted panel fills the height";
    // Its row 1.5 times as far above the middle: 300 units at the fit's scale.
    EXPECT_NEAR(row.ScreenRect().Center().y, 640.0f + 300.0f * 0.54f * px, 0.01f);

    UiSystem::Get().SetScreenSize({1280.0f, 720.0f});
    StepFrames(1);
    ExpectRect(button.ScreenRect(), wideButton);
    ExpectRect(wideChild.ScreenRect(), wideChildRect);
    EXPECT_NEAR(row.ScreenRect().Center().y, wideRowY, 1e-3f) << "200 above the middle again";
}

TEST_F(RectTest, MovingTheTransformMovesTheRectAndScaleGrowsItAboutThePivot) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    RectTransform& knob = MakeRect(canvas, "knob", {0.0f, 0.0f}, {40.0f, 40.0f});
    // Code that puts a widget under the thumb writes the Transform in screen pixels.
    knob.GetTransform().SetPosition({100.0f, 200.0f, 0.0f});
    ExpectRect(knob.ScreenRect(), {80.0f, 180.0f, 40.0f, 40.0f});
    EXPECT_NEAR(knob.AnchoredPosition().x, -540.0f, 1e-3f);
    EXPECT_NEAR(knob.AnchoredPosition().y, -160.0f, 1e-3f);
    // It stays put relative to its anchors when the screen changes.
    UiSystem::Get().SetScreenSize({1920.0f, 1080.0f});
    ExpectRect(knob.ScreenRect(), {400.0f, 360.0f, 40.0f, 40.0f});

    knob.GetTransform().SetLocalScale({2.0f, 0.5f, 1.0f});
    ExpectRect(knob.ScreenRect(), {380.0f, 370.0f, 80.0f, 20.0f});
    EXPECT_TRUE(knob.ContainsScreenPoint({385.0f, 375.0f}));
    EXPECT_FALSE(knob.ContainsScreenPoint({385.0f, 395.0f}));

    // A scale tween on a widget shows in its drawn rect.
    Tween::Scale(knob.GetTransform(), 1.0f, 0.5f);
    StepFrames(40);
    ExpectRect(knob.ScreenRect(), {400.0f, 360.0f, 40.0f, 40.0f});
}

class ScreenFollowTest : public vantry::test::EngineTest {};

TEST_F(ScreenFollowTest, CanvasesCoverTheRenderersScreenAsItChanges) {
    auto backend = std::make_unique<NullRenderBackend>(1920, 1080);
    NullRenderBackend& screen = *backend;
    GetEngine().AddSystem<RenderSystem>(std::move(backend));
    SceneObject& canvas = ActiveScene().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    RectTransform& corner = canvas.CreateChild("corner").AddComponent<RectTransform>();
    corner.PlaceAt({1.0f, 1.0f}, {0.0f, 0.0f}, {100.0f, 100.0f});
    StepFrames(1);
    ExpectRect(corner.ScreenRect(), {1820.0f, 980.0f, 100.0f, 100.0f});
    screen.SetScreenSize(800, 600);
    StepFrames(1);
    ExpectRect(corner.ScreenRect(), {700.0f, 500.0f, 100.0f, 100.0f});
    EXPECT_NEAR(corner.GetTransform().Position().x, 800.0f, 1e-3f);
}

}  // namespace
