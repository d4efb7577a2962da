/*
 * Draws small scenes through the real renderer, reads frames back as pixels and checks colours,
 * pixel counts and draw statistics. A test typically puts a camera and objects into the active
 * scene with the fixture's helpers; Capture then draws a frame and returns its image, so a change
 * to the scene shows only in a later Capture. Pixel rows count from the bottom, and on the 160 ×
 * 120 surface the origin, which the cameras look at, lands at (80, 60).
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "support/GlRenderFixture.h"

using namespace engine;
using vantry::test::ColorNear;
using vantry::test::CountPixels;
using vantry::test::PixelNear;

namespace {

// The channels differ from each other and from the test colours, so background cannot pass for a
// drawn pixel: red 0.1 fails IsRed, and red and green lie 0.1 apart, too far for the grey test's
// 0.02.
const Color kClear{0.1f, 0.2f, 0.3f, 1.0f};

class FeatureRenderTest : public vantry::test::GlRenderTest {
protected:
    explicit FeatureRenderTest(GraphicsApi api = GraphicsApi::Auto) : GlRenderTest(160, 120, api) {}
    // The distance sets the pixel sizes that the probes rely on: with a 60° view one unit is about
    // 21 pixels at 5 units and about 87 at 1.2.
    Camera& MainCamera(const Vector3& position = {0, 0, -5}) {
        Camera& cam = AddCamera("cam", position, {0, 0, 0});
        cam.backgroundColor = kClear;
        return cam;
    }
    // Every object made here is called "thing", so looking it up by name is definite only while a
    // test adds a single one. Passing the same mesh and material pointers again makes renderers
    // share them, which the draw call test relies on.
    MeshRenderer& Add(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                      const Vector3& position = {0, 0, 0}) {
        SceneObject& o = ActiveScene().CreateObject("thing");
        o.GetTransform().SetPosition(position);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = std::move(mesh);
        r.SetSharedMaterial(std::move(material));
        return r;
    }
    // Makes a new material on each call; a test that wants to share or change one has to keep the
    // pointer.
    static std::shared_ptr<Material> Unlit(const Color& c) {
        auto m = std::make_shared<Material>(Shaders::Unlit);
        m->SetColor(c);
        return m;
    }
    static bool IsRed(const Color& c) { return c.r > 0.5f && c.g < 0.2f && c.b < 0.2f; }
};

TEST_F(FeatureRenderTest, TexturesShowAndReuploadWhenTheirPixelsChange) {
    MainCamera({0, 0, -1.2f});
    auto checker = Texture::Checker(2, 2, 1, Color::Red(), Color::Green());
    // Point filtering keeps each of the four texels a flat quarter of the quad. The quad is about
    // 87 pixels across here, so probes 20 pixels from the middle fall well inside one quarter
    // each.
    checker->filter = TextureFilter::Point;
    auto material = Unlit(Color::White());
    material->SetMainTexture(checker);
    Add(Primitives::Quad(1, 1), material);
    PixelImage image = Capture();
    Keep(image, "checker");
    // Texel (0, 0) is red and lies bottom-left as the camera sees it.
    EXPECT_TRUE(PixelNear(image, 60, 40, Color::Red()));
    EXPECT_TRUE(PixelNear(image, 100, 40, Color::Green()));
    EXPECT_TRUE(PixelNear(image, 60, 80, Color::Green()));
    EXPECT_TRUE(PixelNear(image, 100, 80, Color::Red()));
    // The material still holds the same texture object, so blue appears only if the renderer
    // notices the changed pixels and uploads them again.
    checker->SetPixel(0, 0, Color::Blue());
    EXPECT_TRUE(PixelNear(Capture(), 60, 40, Color::Blue()));
    // A new "_MainTex" on the renderer's own copy.
    FindObject("thing")->GetComponent<MeshRenderer>()->GetMaterial()->SetMainTexture(
        Texture::Solid(1, 1, Color::White()));
    EXPECT_TRUE(PixelNear(Capture(), 60, 40, Color::White()));
}

TEST_F(FeatureRenderTest, ParticlesGlowWhileTheyLiveAndVanishWhenTheyDie) {
    MainCamera();
    SceneObject& fx = ActiveScene().CreateObject("fx");
    fx.GetTransform().SetRotation(QuatLookRotation(Vec3::Up));
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.Stop(ParticleStopBehavior::StopEmittingAndClear);  // it played when added
    ps.loop = false;
    ps.duration = 0.2f;
    // With an emission rate of 0 and no looping the burst is the only source, so nothing replaces
    // its particles once they have died.
    ps.burstCount = 30;
    ps.emissionRate = 0.0f;
    ps.startLifetime = 0.5f;
    ps.startSpeed = 0.5f;
    ps.startSize = 0.6f;
    ps.startColor = {1.0f, 0.6f, 0.1f, 1.0f};
    auto fire = std::make_shared<Material>(Shaders::ParticlesAdditive);
    ps.SetSharedMaterial(fire);
    ps.Play();
    auto brighter = [](const Color& c) { return c.r > kClear.r + 0.3f; };
    const PixelImage burning = Capture();
    Keep(burning, "particles");
    EXPECT_GT(CountPixels(burning, brighter), 100);
    // These frames have to cover the burst's lifetime of 0.5, or living particles would still be
    // counted below.
    StepFrames(40);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(CountPixels(Capture(), brighter), 0);
}

TEST_F(FeatureRenderTest, TextReadsLeftToRightForAViewerLookingAlongItsForward) {
    MainCamera({0, 0, -3});
    SceneObject& o = ActiveScene().CreateObject("label");
    auto& text = o.AddComponent<TextMesh>();
    text.text = "L";
    text.characterSize = 1.5f;
    // Centring the letter on the origin puts its middle at pixel (80, 60), so splitting the counts
    // at x = 80 and y = 60 compares the sides of the glyph itself.
    text.anchor = TextAnchor::MiddleCenter;
    text.color = Color::White();
    PixelImage image = Capture();
    Keep(image, "text_L");
    int left = 0, right = 0, top = 0, bottom = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!ColorNear(image.At(x, y), Color::White(), 0.3f)) continue;
            (x < 80 ? left : right) += 1;
            (y < 60 ? bottom : top) += 1;
        }
    }
    // An L: its upright on the left, its foot along the bottom.
    EXPECT_GT(left + right, 150);
    EXPECT_GT(left, right);
    EXPECT_GT(bottom, top);

    // Changes a component that has already been drawn, so the new letter, one outside ASCII, and
    // the new colour must both reach the next frame. Counting is enough: the letter is nearly
    // symmetric, so its sides would tell nothing.
    text.text = "Ж";
    text.color = Color::Red();
    EXPECT_GT(CountPixels(Capture(), IsRed), 150);
}

TEST_F(FeatureRenderTest, LowQualityRendersAtAReducedScaleIntoTheFullScreen) {
    MainCamera();
    Add(Primitives::Box(), Unlit(Color::Red()));
    Render().SetQualityLevel(0);
    const PixelImage image = Capture();
    ASSERT_EQ(image.width, 160);
    ASSERT_EQ(image.height, 120);
    EXPECT_TRUE(PixelNear(image, 80, 60, Color::Red()));
    EXPECT_TRUE(PixelNear(image, 2, 2, kClear));
    // These are the bounds for a full-size picture: the front face is 4.5 units away, where a unit
    // is about 23 pixels, so about 23 × 23 = 529 are red. Left at half size, for example, the box
    // would have only about 132.
    const int red = CountPixels(image, IsRed);
    EXPECT_GT(red, 20 * 20);
    EXPECT_LT(red, 30 * 30);
}

TEST_F(FeatureRenderTest, ThousandsOfRepeatedBoxesCostAHandfulOfDrawCalls) {
    Camera& cam = MainCamera({0, 60, -80});
    // The furthest boxes, at x = -50 and z = 78, are about 176 units from the camera; the far
    // plane has to lie beyond them for all 2000 to be visible.
    cam.farClipPlane = 500.0f;
    std::shared_ptr<Mesh> meshes[2] = {Primitives::Box(), Primitives::Box({1, 3, 1})};
    std::shared_ptr<Material> materials[2] = {Unlit(Color::Red()), Unlit(Color::Green())};
    // i = 0 to 3 gives all four pairs of mesh and material, then the pattern repeats. Rows hold 50
    // boxes, two units apart: i = 53 is a tall red one at x = -44, z = 2.
    for (int i = 0; i < 2000; ++i)
        Add(meshes[i % 2], materials[(i / 2) % 2], {(i % 50) * 2.0f - 50.0f, 0, (i / 50) * 2.0f});
    const PixelImage image = Capture();
    Keep(image, "city");
    EXPECT_EQ(Render().LastFrameStats().views[0].visibleRenderers, 2000);
    // One call for each pair of mesh and material, 2 × 2 = 4, however many boxes share it.
    EXPECT_EQ(Render().LastFrameStats().drawCalls, 4);
    EXPECT_GT(CountPixels(image, IsRed), 500);
}

TEST_F(FeatureRenderTest, ResizingTheWindowResizesWhatIsRendered) {
    MainCamera();
    Add(Primitives::Box(), Unlit(Color::Red()));
    SdlEventPump pump;
    // The order matters: the pump has to be listened to before SetSize, and has to run before the
    // capture, so that the resize event is handled before the frame is drawn.
    GetWindow().Listen(pump);
    GetWindow().SetSize(200, 100);
    pump.Pump();
    const PixelImage image = Capture();
    EXPECT_EQ(image.width, 200);
    EXPECT_EQ(image.height, 100);
    EXPECT_TRUE(PixelNear(image, 100, 50, Color::Red()));
    // Corners past the old 160 × 120 show that the surface itself grew.
    EXPECT_TRUE(PixelNear(image, 2, 2, kClear));
    EXPECT_TRUE(PixelNear(image, 197, 97, kClear));
    EXPECT_TRUE(PixelNear(image, 197, 2, kClear));
}

TEST_F(FeatureRenderTest, TheOverlayDrawsOnTopOfTheCamerasAndIntoScreenshots) {
    MainCamera();
    Add(Primitives::Box(), Unlit(Color::Red()));
    Render().SetQualityLevel(0);  // the overlay comes after the scaled cameras are resolved
    // Straight GL calls through SDL, as the user interface's drawing would make them.
    using Enable = void (*)(unsigned);
    using Scissor = void (*)(int, int, int, int);
    using ClearColor = void (*)(float, float, float, float);
    using Clear = void (*)(unsigned);
    // The lookups need the GL context that the fixture has set up. A failed one gives null, and
    // the assertion below stops the test before a null pointer is called.
    auto enable = reinterpret_cast<Enable>(SDL_GL_GetProcAddress("glEnable"));
    auto disable = reinterpret_cast<Enable>(SDL_GL_GetProcAddress("glDisable"));
    auto scissor = reinterpret_cast<Scissor>(SDL_GL_GetProcAddress("glScissor"));
    auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
    ASSERT_TRUE(enable && disable && scissor && clearColor && clear);
    constexpr unsigned kScissorTest = 0x0C11, kColorBufferBit = 0x4000;
    int calls = 0;
    auto* gl = dynamic_cast<gl::GlRenderBackend*>(&Render().Backend());
    ASSERT_NE(gl, nullptr);
    // The callback refers to locals of this test, so it may run only while the test body does. It
    // is given the full 160 × 120 even at quality level 0.
    gl->SetOverlay([&](int width, int height) {
        ++calls;
        EXPECT_EQ(width, 160);
        EXPECT_EQ(height, 120);
        enable(kScissorTest);
        // Limits the clear to 20 × 20 pixels at the bottom left, so (5, 5) turns green and (40,
        // 40) keeps the background. The scissor test is switched off afterwards so that it cannot
        // clip later drawing.
        scissor(0, 0, 20, 20);
        clearColor(0, 1, 0, 1);
        clear(kColorBufferBit);
        disable(kScissorTest);
    });
    const PixelImage image = Capture();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(PixelNear(image, 5, 5, Color::Green()));
    EXPECT_TRUE(PixelNear(image, 80, 60, Color::Red()));
    EXPECT_TRUE(PixelNear(image, 40, 40, kClear));
    StepFrames(2);
    // One call from the capture and one from each of the two stepped frames.
    EXPECT_EQ(calls, 3);
}

// Each combination of lighting, shadows, texture, tint mask, rim and fog mode is a program of
// its own, most of them built only when a scene first needs them: every one must build.
TEST_F(FeatureRenderTest, EveryVariantOfTheSceneProgramBuilds) {
    auto* gl = dynamic_cast<gl::GlRenderBackend*>(&Render().Backend());
    ASSERT_NE(gl, nullptr);
    EXPECT_TRUE(gl->PrepareScenePrograms());
}

// Gives the same helpers an OpenGL ES context. GoogleTest does not repeat the base fixture's tests
// here; only those declared with this fixture run on ES.
class GlesRenderTest : public FeatureRenderTest {
protected:
    GlesRenderTest() : FeatureRenderTest(GraphicsApi::GLES) {}
};

TEST_F(GlesRenderTest, TheSameShadersRunOnOpenGlEs) {
    // Stops the test if the window came up with desktop GL, where a pass would say nothing about
    // ES.
    ASSERT_TRUE(GetWindow().IsGles());
    EXPECT_EQ(Render().Backend().Name(), "opengles");
    MainCamera();
    Add(Primitives::Box(), std::make_shared<Material>(Shaders::Lit));
    // At 1.5 units, about 35 pixels, to the side the two boxes do not overlap and can be counted
    // separately.
    Add(Primitives::Box(), Unlit(Color::Red()), {1.5f, 0, 0});
    const PixelImage image = Capture();
    Keep(image, "gles");
    // The web build's dialect: every variant of the scene program, not only those drawn here.
    auto* gl = dynamic_cast<gl::GlRenderBackend*>(&Render().Backend());
    ASSERT_NE(gl, nullptr);
    EXPECT_TRUE(gl->PrepareScenePrograms());
    EXPECT_TRUE(PixelNear(image, 2, 2, kClear));
    EXPECT_GT(CountPixels(image, IsRed), 200);
    // Grey means red and green within 0.02 of each other; the background and the red box both
    // differ by more, so neither is counted.
    EXPECT_GT(CountPixels(image,
                          [](const Color& c) {
                              return !ColorNear(c, kClear, 0.02f) && std::abs(c.r - c.g) < 0.02f;
                          }),
              200);  // the grey lit box
}

}  // namespace
