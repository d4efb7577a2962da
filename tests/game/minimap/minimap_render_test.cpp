/*
 * Opens and closes a map window with pointer clicks and checks single pixels of the frame that is
 * drawn. SetUp wires the path by hand: the map camera draws into a texture, the texture is
 * registered under a name, and a sprite with that name is put on the window's image. The clicks
 * and the checked pixels are screen positions counted from the bottom left, and they depend on the
 * rectangles laid out in SetUp.
 */
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/gl/UiGlRenderer.h"
#include "game/GameTimeController.h"
#include "support/GlRenderFixture.h"
#include "world/MapController.h"

namespace vantry {

using namespace engine;
using vantry::test::PixelNear;

namespace {

// Unlike the black, blue and red used elsewhere here, so a match means the map's picture.
const Color kGround{0.1f, 0.8f, 0.2f, 1.0f};

// The map's picture on screen: a top-down camera renders a green ground into a texture that
// the map window's image shows.
class MinimapRenderTest : public vantry::test::GlRenderTest {
protected:
    MinimapRenderTest() : GlRenderTest(640, 360) {}

    void SetUp() override {
        GlRenderTest::SetUp();
        if (HasFatalFailure()) return;
        gl::UiGlRenderer::Attach(dynamic_cast<gl::GlRenderBackend&>(Render().Backend()));

        SceneObject& ground = ActiveScene().CreateObject("Ground");
        auto& renderer = ground.AddComponent<MeshRenderer>();
        // Much larger than what the map camera sees, so the ground fills the picture up to its
        // corners.
        renderer.mesh = Primitives::Plane(200, 200, 1);
        // Unlit, so the colour reaches the screen as it was set, with no light in the scene.
        auto material = std::make_shared<Material>(Shaders::Unlit);
        material->SetColor(kGround);
        renderer.SetSharedMaterial(material);

        Camera& camera = AddCamera("MapCamera", {0, 100, 0}, {0, 0, 0});
        camera.orthographic = true;
        camera.orthographicSize = 50;
        // Black, so a camera that only cleared its texture could not pass for one that drew the
        // ground.
        camera.backgroundColor = Color::Black();
        camera.targetTexture = std::make_shared<RenderTexture>("MapView", 256, 256);
        // The name is the link: the sprite below carries only this string, not the texture itself.
        UiSystem::Get().Textures().Add("MapView", camera.targetTexture);
        Sprite& view = GetEngine().Assets().Create<Sprite>("MapView");
        view.textureName = "MapView";

        SceneObject& canvas = ActiveScene().CreateObject("HUD");
        canvas.AddComponent<Canvas>();
        SceneObject& open = canvas.CreateChild("OpenMap");  // 580..620 × 300..340
        // Placed from the top right corner of the 640 by 360 screen: 640 - 20 = 620 is the right
        // edge and 360 - 20 = 340 the top, each less 40 for the other side.
        RectTransform::Require(open).PlaceAt({1, 1}, {-20, -20}, {40, 40});
        open.AddComponent<Image>().color = Color::Blue();
        SceneObject& window = canvas.CreateChild("MapWindow");  // 200..440 × 60..300
        RectTransform::Require(window).SetSizeDelta({240, 240});
        window.AddComponent<Image>().sprite = &view;
        SceneObject& close = window.CreateChild("CloseMap");  // 400..430 × 260..290
        // Measured from the window's own corner at (440, 300), and hidden together with the
        // window.
        RectTransform::Require(close).PlaceAt({1, 1}, {-10, -10}, {30, 30});
        close.AddComponent<Image>().color = Color::Red();

        auto& map = ActiveScene().CreateObject("Map").AddComponent<MapController>();
        map.renderCamera = &camera;
        map.mapGameobject = &window;
        map.openButton = &open.AddComponent<Button>();
        map.closeButton = &close.AddComponent<Button>();
        map.time = &ActiveScene().CreateObject("Time").AddComponent<GameTimeController>();
        // The window was made active; it is the controller that closes it at start-up.
        StepFrames(1);
    }
    // Press and release at one point make a click. No frame is stepped here, so callers do that
    // before they capture.
    void Click(Vector2 at) {
        EventSystem::Current().PointerDown(0, at);
        EventSystem::Current().PointerUp(0, at);
    }
};

TEST_F(MinimapRenderTest, TheOpenMapShowsTheMapCamerasPictureAndTheClosedOneNothing) {
    PixelImage closed = Capture();
    EXPECT_TRUE(PixelNear(closed, 320, 180, Color::Black()));
    EXPECT_TRUE(PixelNear(closed, 600, 320, Color::Blue()));

    Click({600, 320});
    StepFrames(1);
    PixelImage open = Capture();
    Keep(open, "minimap_open");
    // The middle of the window, then a point 15 pixels in from its lower left corner, to see that
    // the picture fills it, and then the close button drawn on top.
    EXPECT_TRUE(PixelNear(open, 320, 180, kGround));
    EXPECT_TRUE(PixelNear(open, 215, 75, kGround));
    EXPECT_TRUE(PixelNear(open, 415, 275, Color::Red()));

    Click({415, 275});
    StepFrames(1);
    EXPECT_TRUE(PixelNear(Capture(), 320, 180, Color::Black()));
}

}  // namespace

}  // namespace vantry
