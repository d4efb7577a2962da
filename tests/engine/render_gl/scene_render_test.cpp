/*
 * Renders lit, shadowed, fogged, deformed and off-screen scenes through the real renderer and
 * compares chosen pixels with values worked out by hand. A test builds its scene with the
 * fixture's helpers, sets the quality level or environment where it matters, and calls Capture,
 * which draws a frame and returns its image; a later change needs another Capture. The shadow
 * fixture adds a lit ground seen from above and reads brightness at world positions, so its tests
 * reason in units, not pixels. Objects are looked up again by the names they were created with.
 */
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/GlRenderFixture.h"

using namespace engine;
using vantry::test::ColorNear;
using vantry::test::CountPixels;
using vantry::test::PixelNear;

namespace {

const Color kClear{0.1f, 0.2f, 0.3f, 1.0f};

// Lighting does not touch this material, so tests can compare pixels with the exact colour. Each
// call makes a new one; keep the pointer to share it between renderers.
std::shared_ptr<Material> Unlit(const Color& c) {
    auto m = std::make_shared<Material>(Shaders::Unlit);
    m->SetColor(c);
    return m;
}

class SceneRenderTest : public vantry::test::GlRenderTest {
protected:
    // The object is called "cam", the name by which the material copy test finds it again.
    Camera& MainCamera(const Vector3& position = {0, 0, -5}, const Vector3& at = {0, 0, 0}) {
        Camera& cam = AddCamera("cam", position, at);
        cam.backgroundColor = kClear;
        return cam;
    }
    // The name is the key for later lookups with FindObject. Scale goes on the transform, so the
    // mesh stays unchanged and can be shared.
    MeshRenderer& Add(const std::string& name, std::shared_ptr<Mesh> mesh,
                      std::shared_ptr<Material> material, const Vector3& position,
                      const Vector3& scale = Vec3::One) {
        SceneObject& o = ActiveScene().CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetLocalScale(scale);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = std::move(mesh);
        r.SetSharedMaterial(std::move(material));
        return r;
    }
    static bool IsRed(const Color& c) { return c.r > 0.5f && c.g < 0.2f && c.b < 0.2f; }
};

TEST_F(SceneRenderTest, ARedBoxInFrontOfTheCameraIsRedInTheMiddleAndClearAtTheCorners) {
    MainCamera();
    Add("box", Primitives::Box(), Unlit(Color::Red()), {0, 0, 0});
    const PixelImage image = Capture();
    Keep(image, "red_box");
    ASSERT_EQ(image.width, 160);
    ASSERT_EQ(image.height, 120);
    EXPECT_TRUE(PixelNear(image, 80, 60, Color::Red()));
    for (auto [x, y] : {std::pair{1, 1}, {158, 1}, {1, 118}, {158, 118}})
        EXPECT_TRUE(PixelNear(image, x, y, kClear)) << x << "," << y;
    // A 1 m box at 5 m with a 60° view is about a fifth of the height across.
    const int red = CountPixels(image, IsRed);
    // The front face is only 4.5 units away, where a unit is about 23 pixels, so about 23 × 23 =
    // 529 pixels are expected between the bounds of 400 and 900.
    EXPECT_GT(red, 20 * 20);
    EXPECT_LT(red, 30 * 30);
}

TEST_F(SceneRenderTest, ALayerCullDistanceHidesAFarObjectOfThatLayer) {
    Camera& cam = MainCamera({0, 0, -60});
    std::array<float, 32> distances{};
    // The box's nearest face is 56 units from the camera, beyond the 40 allowed for layer 8, so
    // the box is hidden. Without the limit it covers about 15 pixels around the middle.
    distances[8] = 40.0f;
    cam.SetLayerCullDistances(distances);
    MeshRenderer& far = Add("far", Primitives::Box(), Unlit(Color::Red()), {0, 0, 0}, {8, 8, 8});
    far.GetSceneObject().SetLayer(8);
    EXPECT_TRUE(PixelNear(Capture(), 80, 60, kClear));
    cam.SetLayerCullDistances({});
    EXPECT_TRUE(PixelNear(Capture(), 80, 60, Color::Red()));
}

TEST_F(SceneRenderTest, AnOrthographicCameraKeepsSizesWhateverTheDistance) {
    // Looks down from above. The small step in z keeps the view direction from being exactly
    // vertical, where a vertical up vector could not settle which way the picture is turned.
    Camera& cam = MainCamera({0, 10, 0}, {0, 0, 0.001f});
    cam.orthographic = true;
    cam.orthographicSize = 5.0f;  // 10 units over 120 pixels
    Add("box", Primitives::Box({2, 1, 2}), Unlit(Color::Red()), {0, 0, 0});
    const PixelImage near = Capture();
    Keep(near, "orthographic");
    cam.GetTransform().SetPosition({0, 40, 0});
    const PixelImage far = Capture();
    const int a = CountPixels(near, IsRed), b = CountPixels(far, IsRed);
    // At 12 pixels a unit the square covers 24 × 24 = 576 pixels; the tolerance of 60 leaves room
    // for about one pixel row along two of its edges.
    EXPECT_NEAR(a, 24 * 24, 60);  // 2 units = 24 pixels
    EXPECT_EQ(a, b);
    // The box reaches 12 pixels from the middle, so a probe 10 pixels out in both directions is
    // still inside, and one 14 pixels out is background.
    EXPECT_TRUE(PixelNear(near, 80 + 10, 60 + 10, Color::Red()));
    EXPECT_TRUE(PixelNear(near, 80 + 14, 60, kClear));
}

TEST_F(SceneRenderTest, ACameraRendersIntoItsTargetTexture) {
    MainCamera();
    auto map = std::make_shared<RenderTexture>("map", 64, 32);
    Camera& mapCamera = AddCamera("map", {0, 30, 20}, {0, 0, 20});
    mapCamera.targetTexture = map;
    mapCamera.backgroundColor = Color::Blue();
    // Matches the marker's layer 9, so the map camera draws the marker and nothing else.
    mapCamera.cullingMask = 1u << 9;
    MeshRenderer& marker =
        Add("marker", Primitives::Box({4, 1, 4}), Unlit(Color::Green()), {0, 0, 20});
    marker.GetSceneObject().SetLayer(9);

    const PixelImage screen = Capture();
    const PixelImage texture = CaptureTexture(*map);
    Keep(texture, "render_texture");
    ASSERT_EQ(texture.width, 64);
    ASSERT_EQ(texture.height, 32);
    // From about 30 units up the 4-unit marker is only about 4 pixels wide in this 64 × 32
    // texture, so the probe has to be right at the middle.
    EXPECT_TRUE(PixelNear(texture, 32, 16, Color::Green()));
    EXPECT_TRUE(PixelNear(texture, 2, 2, Color::Blue()));
    // The screen camera sees the marker too (it draws every layer), but not the map's blue.
    EXPECT_EQ(CountPixels(screen, [](const Color& c) { return ColorNear(c, Color::Blue()); }), 0);

    // Disabled, the map camera leaves the texture as it was.
    mapCamera.SetEnabled(false);
    // With the marker switched off, a map camera that still rendered would paint the middle blue.
    // The frame drawn next has to leave the old green there.
    marker.GetSceneObject().SetActive(false);
    Capture();
    EXPECT_TRUE(PixelNear(CaptureTexture(*map), 32, 16, Color::Green()));
}

TEST_F(SceneRenderTest, AMaterialCopyChangesOnlyItsOwnRenderer) {
    MainCamera({0, 0, -6});
    auto shared = Unlit(Color::White());
    MeshRenderer& left = Add("left", Primitives::Box(), shared, {-1.2f, 0, 0});
    Add("right", Primitives::Box(), shared, {1.2f, 0, 0});
    // GetMaterial gives this renderer a copy of its own, while the right box goes on using the
    // shared material. The last check confirms that the shared colour did not change.
    left.GetMaterial()->SetColor(Color::Red());
    const PixelImage image = Capture();
    Keep(image, "material_copy");
    const Vector3 l = FindObject("cam")->GetComponent<Camera>()->WorldToScreenPoint({-1.2f, 0, 0});
    const Vector3 r = FindObject("cam")->GetComponent<Camera>()->WorldToScreenPoint({1.2f, 0, 0});
    // WorldToScreenPoint and the image use the same pixel coordinates, so the result serves as a
    // probe directly. The boxes' centres land about 21 pixels either side of the middle.
    EXPECT_TRUE(PixelNear(image, static_cast<int>(l.x), static_cast<int>(l.y), Color::Red()));
    EXPECT_TRUE(PixelNear(image, static_cast<int>(r.x), static_cast<int>(r.y), Color::White()));
    EXPECT_EQ(shared->GetColor(), Color::White());
}

TEST_F(SceneRenderTest, ABlendShapeAtFullWeightChangesTheSilhouette) {
    MainCamera();
    auto mesh = Primitives::Quad(1, 1);
    // "Fat": every vertex twice as far from the centre sideways.
    std::vector<Vector3> deltas;
    // A delta is added to the vertex position, so a delta equal to x doubles it: x = 0.5 becomes
    // 0.5 + 0.5 = 1. Height and depth stay as they are.
    for (const Vector3& p : mesh->Positions())
        deltas.push_back({p.x, 0, 0});
    ASSERT_EQ(mesh->AddBlendShape("Fat", deltas), 0);
    SceneObject& o = ActiveScene().CreateObject("pig");
    auto& skin = o.AddComponent<SkinnedMeshRenderer>();
    skin.sharedMesh = mesh;
    skin.SetSharedMaterial(Unlit(Color::Red()));

    const int thin = CountPixels(Capture(), IsRed);
    // Weights run to 100 for the full shape, not to 1. The index 0 is the one AddBlendShape was
    // asserted to return.
    skin.SetBlendShapeWeight(0, 100.0f);
    const PixelImage fat = Capture();
    Keep(fat, "blend_shape");
    const int wide = CountPixels(fat, IsRed);
    // The plain quad is about 21 × 21 = 441 pixels. This bound makes sure that something was
    // drawn, so that the ratio below means something.
    EXPECT_GT(thin, 200);
    EXPECT_NEAR(static_cast<float>(wide) / static_cast<float>(thin), 2.0f, 0.15f);
}

TEST_F(SceneRenderTest, LambertLightAmbientAndFog) {
    MainCamera({0, 0, -5});
    RenderEnvironment env;
    env.ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
    // The environment is copied here, so later changes to env have no effect until it is assigned
    // again, as is done for the fog.
    Render().Environment() = env;
    SceneObject& sun = ActiveScene().CreateObject("sun");
    sun.GetTransform().SetRotation(QuatLookRotation({0, 0, 1}));  // shines along +Z
    Light& light = sun.AddComponent<Light>();
    // Without shadows the brightness depends on the angle to the light alone.
    light.shadows = LightShadows::None;
    auto white = std::make_shared<Material>(Shaders::Lit);
    Add("box", Primitives::Box(), white, {0, 0, 0});

    // The face towards the camera faces the light's source: ambient + full light, clamped.
    EXPECT_TRUE(PixelNear(Capture(), 80, 60, Color::White()));
    // Turned away, only ambient is left.
    sun.GetTransform().SetRotation(QuatLookRotation({0, 0, -1}));
    EXPECT_TRUE(PixelNear(Capture(), 80, 60, {0.2f, 0.2f, 0.2f}));
    // At half strength from 60° off, lambert gives cos 60° × 0.5 = 0.25 more.
    sun.GetTransform().SetRotation(QuatLookRotation({0.0f, -std::sin(glm::radians(60.0f)), 0.5f}));
    light.intensity = 0.5f;
    EXPECT_TRUE(PixelNear(Capture(), 80, 60, {0.45f, 0.45f, 0.45f}, 0.03f));

    // Linear fog from 2 to 8 units: the face at 4.5 units is about 58% fogged.
    env.fog = true;
    env.fogColor = Color::Blue();
    env.fogStartDistance = 2.0f;
    env.fogEndDistance = 8.0f;
    Render().Environment() = env;
    // The linear fog share at 4.5 units is (4.5 - 2) / (8 - 2) = 0.42. The grey of 0.45 then
    // leaves red near 0.45 × 0.58 = 0.26 and blue near 0.26 + 0.42 = 0.68.
    const Color fogged = Capture().At(80, 60);
    EXPECT_GT(fogged.b, 0.6f);
    EXPECT_LT(fogged.r, 0.4f);
}

// Tests of shadows on the ground: full sun clamps to about 1 and full shadow leaves the ambient
// 0.3, so a brightness tells directly how much of the sun arrives.
class ShadowRenderTest : public SceneRenderTest {
protected:
    // A camera straight above the origin, white lit ground and a sun shining along `sun`.
    Camera& LitFrom(const Vector3& sun) {
        // From 12 units up the view reaches about 9 units to either side and 7 up and down, so the
        // points these tests probe are on screen.
        Camera& cam = MainCamera({0, 12, 0}, {0, 0, 0.001f});
        RenderEnvironment env;
        env.ambientLight = {0.3f, 0.3f, 0.3f, 1.0f};
        Render().Environment() = env;
        SceneObject& light = ActiveScene().CreateObject("sun");
        light.GetTransform().SetRotation(QuatLookRotation(sun));
        light.AddComponent<Light>();
        Add("ground", Primitives::Plane(30, 30, 1), std::make_shared<Material>(Shaders::Lit),
            {0, 0, 0});
        return cam;
    }
    // Finds the pixel that shows a world point and returns its red channel, which stands for all
    // three because the scene is grey. The point has to be on screen and not hidden from the
    // camera by another object.
    float Brightness(const PixelImage& image, const Camera& cam, const Vector3& world) {
        const Vector3 s = cam.WorldToScreenPoint(world);
        return image.At(static_cast<int>(s.x), static_cast<int>(s.y)).r;
    }
};

TEST_F(ShadowRenderTest, TheShadowMapDarkensTheGroundWhereTheLightIsBlocked) {
    Camera& cam = LitFrom({1, -1, 0});
    // A roof 3 units up: with light coming down at 45° its shadow lies 3 units aside.
    Add("roof", Primitives::Box({2, 0.2f, 2}), std::make_shared<Material>(Shaders::Lit), {0, 3, 0});
    Render().SetQualityLevel(2);
    const PixelImage image = Capture();
    Keep(image, "shadow_map");
    // Light falling at 45° moves a point at height h by h along x, so the roof's shadow covers x
    // from about 1.9 to 4.1 and z from -1 to 1. The probe at x = 3 is in its middle, clear of the
    // roof as the camera sees it.
    EXPECT_NEAR(Brightness(image, cam, {3, 0, 0}), 0.3f, 0.05f);  // ambient only
    EXPECT_GT(Brightness(image, cam, {-3, 0, 0}), 0.95f);
    EXPECT_GT(Brightness(image, cam, {3, 0, 2.5f}), 0.95f);  // beside the shadow
    // Low and Medium quality have no shadow map.
    for (int level : {0, 1}) {
        Render().SetQualityLevel(level);
        EXPECT_GT(Brightness(Capture(), cam, {3, 0, 0}), 0.95f) << level;
    }
    // Nor does a light that casts none.
    Render().SetQualityLevel(2);
    FindObject("sun")->GetComponent<Light>()->shadows = LightShadows::None;
    EXPECT_GT(Brightness(Capture(), cam, {3, 0, 0}), 0.95f);
}

TEST_F(ShadowRenderTest, AMaterialsOwnShadowStrengthKeepsSomeOfTheSunInItsShade) {
    Camera& cam = LitFrom({1, -1, 0});
    Add("roof", Primitives::Box({2, 0.2f, 2}), std::make_shared<Material>(Shaders::Lit), {0, 3, 0});
    Render().SetQualityLevel(2);
    // LitFrom gives the ground a material that the roof does not use, so changing it here affects
    // only the surface that receives the shadow.
    Material& ground = *FindObject("ground")->GetComponent<MeshRenderer>()->GetSharedMaterial();
    // The ground faces the 45° sun: lambert gives it 0.71 of the light, the ambient 0.3.
    struct Case {
        const char* what;
        std::optional<float> own;
        float shaded;
    };
    // The order matters: the case without a value comes first, because once the property is set
    // nothing in the loop removes it. Strength s leaves 0.3 + 0.71 × (1 - s): 0.3 at full, about
    // 0.66 at half, and 1.01, clamped to 1, at none.
    for (const Case& c : {Case{"the scene's full shadow", std::nullopt, 0.3f},
                          Case{"half of its own", 0.5f, 0.3f + 0.71f * 0.5f},
                          Case{"none of its own", 0.0f, 1.0f}}) {
        if (c.own) ground.SetFloat(MaterialProperty::ShadowStrength, *c.own);
        const PixelImage image = Capture();
        EXPECT_NEAR(Brightness(image, cam, {3, 0, 0}), c.shaded, 0.05f) << c.what;
        EXPECT_GT(Brightness(image, cam, {-3, 0, 0}), 0.95f) << c.what << ": in the sun";
    }
}

TEST_F(SceneRenderTest, ARimLightBrightensTheOutlineAndLeavesTheMiddleAlone) {
    MainCamera({0, 0, -2});
    RenderEnvironment env;
    // There is no light in this scene, so without a rim the whole ball is a flat 0.2, and whatever
    // is brighter later comes from the rim.
    env.ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
    Render().Environment() = env;
    auto white = std::make_shared<Material>(Shaders::Lit);
    Add("ball", Primitives::Sphere(0.5f, 48, 32), white, {0, 0, 0});
    // 2 units away with a 60° view the ball's radius is about 27 pixels; 23 from the middle
    // the surface is turned well away from the camera.
    const PixelImage plain = Capture();
    EXPECT_TRUE(PixelNear(plain, 80, 60, {0.2f, 0.2f, 0.2f}, 0.03f));
    EXPECT_TRUE(PixelNear(plain, 103, 60, {0.2f, 0.2f, 0.2f}, 0.03f));

    // The renderer holds this same material, so the change reaches the ball without being assigned
    // again.
    white->SetColor(MaterialProperty::Rim, Color::White());
    const PixelImage rimmed = Capture();
    Keep(rimmed, "rim_light");
    EXPECT_TRUE(PixelNear(rimmed, 80, 60, {0.2f, 0.2f, 0.2f}, 0.03f)) << "facing the camera";
    EXPECT_GT(rimmed.At(103, 60).r, 0.3f) << "near the outline";
    // The cosine between the surface normal and the view is about 0.8 at 15 pixels from the middle
    // and 0.5 at 23, so the rim has to grow between these two points.
    EXPECT_GT(rimmed.At(103, 60).r, rimmed.At(95, 60).r) << "strongest at the outline";
}

TEST_F(ShadowRenderTest, BlobShadowsLieAroundTheFootOfSmallObjectsAtMediumQuality) {
    // A sun almost straight overhead casts hardly any shadow to the side, so darkening beside the
    // crate can only come from the blob.
    Camera& cam = LitFrom({0, -1, 0.0001f});

    // Centred at 0.5, the crate of one unit stands on the ground and reaches 0.5 from the middle;
    // the probe at 0.7 is just outside it.
    Add("crate", Primitives::Box(), std::make_shared<Material>(Shaders::Lit), {0, 0.5f, 0});
    Render().SetQualityLevel(1);
    const PixelImage image = Capture();
    Keep(image, "blob_shadow");
    // Just outside the crate's footprint the blob darkens the ground; far off it does not.
    EXPECT_LT(Brightness(image, cam, {0.7f, 0, 0}), 0.85f);
    EXPECT_GT(Brightness(image, cam, {4, 0, 0}), 0.95f);
    // Level 0 draws no blob, and level 2 uses the shadow map, where the crate's shadow stays
    // beneath it.
    for (int level : {0, 2}) {
        Render().SetQualityLevel(level);
        EXPECT_GT(Brightness(Capture(), cam, {0.7f, 0, 0}), 0.95f) << level;
    }
}

TEST_F(SceneRenderTest, ScreenshotsAreWrittenAsPng) {
    MainCamera();
    Add("box", Primitives::Box(), Unlit(Color::Red()), {0, 0, 0});
    const std::string path =
        (std::filesystem::temp_directory_path() / "vantry_render_test_shot.png").string();
    // Removes a file left by an earlier run, so that the checks cannot pass on an old picture.
    std::filesystem::remove(path);
    ASSERT_TRUE(Render().SaveScreenshot(path));
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    // A PNG file starts with one byte that is not a letter, followed by the letters PNG, so the
    // comparison skips the first. If the read fails, the zeroed buffer does not match.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
}

}  // namespace
