#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "scenes/SceneCatalog.h"
#include "scenes/lookaround/CityBlock.h"
#include "scenes/lookaround/LookAroundScene.h"
#include "support/GlRenderFixture.h"

using namespace engine;
using vantry::test::CountPixels;

namespace {

// The sky over the street: light blue, bluer than the haze at the horizon.
bool IsSky(const Color& c) {
    return c.b > 0.8f && c.b > c.r + 0.15f && c.g > c.r;
}

// The look-around as it opens, drawn by the OpenGL renderer offscreen.
class LookAroundScreenshotTest : public vantry::test::GlRenderTest {
protected:
    LookAroundScreenshotTest() : GlRenderTest(320, 180) {}
    void SetUp() override {
        GlRenderTest::SetUp();
        vantry::scenes::RegisterAll(GetEngine());
        ASSERT_TRUE(GetEngine().Scenes().LoadSceneNow(vantry::scenes::lookaround::kSceneName));
        StepFrames(30);
    }
    // The colour where `world` shows on the screen.
    Color At(const PixelImage& image, const Vector3& world) {
        const Vector3 p = Camera::Main()->WorldToScreenPoint(world);
        EXPECT_GT(p.z, 0.0f) << "in front of the camera";
        return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

TEST_F(LookAroundScreenshotTest, ShowsSkyStreetBuildingsAndThePinkPig) {
    const PixelImage image = Capture();
    Keep(image, "lookaround");

    // The sky above the far end of the street.
    EXPECT_TRUE(IsSky(image.At(image.width / 2, image.height - 2)));
    // The street just in front of the pig: dark grey asphalt.
    const Vector3 hero = FindObject("Pig")->GetTransform().Position();
    const Color street = At(image, hero + Vector3{-0.8f, 0.0f, 2.0f});
    EXPECT_TRUE(street.r > 0.08f && street.r < 0.4f && std::abs(street.r - street.b) < 0.06f)
        << street.r << " " << street.g << " " << street.b;
    // Grass beside the streets.
    const int grass =
        CountPixels(image, [](const Color& c) { return c.g > c.r + 0.12f && c.g > c.b + 0.12f; });
    EXPECT_GT(grass, image.width * image.height / 50);
    // The sunlit west wall of the first building north-east of the crossing, between windows.
    const Color wall = At(image, {8.49f, 6.3f, 12.0f});
    EXPECT_TRUE(wall.r > 0.55f && wall.r > wall.b + 0.1f)
        << wall.r << " " << wall.g << " " << wall.b;
    // The pig's back, in its pink skin.
    const Color pig = At(image, hero + Vector3{0.0f, 0.75f, -0.2f});
    EXPECT_TRUE(pig.r > 0.55f && pig.r > pig.g + 0.1f && pig.r > pig.b + 0.05f)
        << pig.r << " " << pig.g << " " << pig.b;

    EXPECT_LE(Render().LastFrameStats().drawCalls, 200);
}

TEST_F(LookAroundScreenshotTest, EveryReadBackShowsTheFrameNotTheClearedScreen) {
    // A busy machine once made llvmpipe read the screen before the frame's draws landed.
    for (int i = 0; i < 12; ++i) {
        const PixelImage image = Capture();
        ASSERT_TRUE(IsSky(image.At(image.width / 2, image.height - 2))) << i;
    }
}

}  // namespace
