/*
 * Renders templates to an image and judges them by pixel colour instead of comparing against a
 * stored picture. The fixture registers the templates and adds one light; each test then places an
 * object, aims a camera and captures. Colour predicates sort pixels into gold, wood or background,
 * and are used both at single points and for counting areas. Templates must be registered before
 * Show looks them up, and the camera must exist before Capture.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "scenes/templates/PickupTemplates.h"
#include "scenes/templates/PropTemplates.h"
#include "scenes/templates/RingTemplate.h"
#include "support/GlRenderFixture.h"

namespace vantry::test {
namespace {

// A dark blue that meets neither the gold nor the wood test, so background pixels are not counted
// as part of an object.
const engine::Color kClear{0.1f, 0.2f, 0.3f, 1.0f};

// Wants strong red and green with little blue: (0.8, 0.6, 0.1) passes, while white fails on its
// blue. The wide limits leave room for shading.
bool IsGold(const engine::Color& c) {
    return c.r > 0.45f && c.g > 0.3f && c.b < 0.25f && c.r >= c.g;
}
// Red must exceed green by a fifth, which rules out greys. For (0.5, 0.35, 0.2) the limit is 0.42,
// so it passes.
bool IsWood(const engine::Color& c) {
    return c.r > 0.3f && c.g > 0.15f && c.b < c.g && c.r > c.g * 1.2f;
}

// The pick-ups, the crate and the ring as a player sees them: lit from behind the camera.
class TemplateLookTest : public GlRenderTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because the engine and scene used below come from it.
        GlRenderTest::SetUp();
        engine::TemplateRegistry& t = GetEngine().Templates();
        scenes::RegisterCoinTemplate(t);
        scenes::RegisterJetpackItemTemplate(t);
        scenes::RegisterCrateTemplate(t);
        scenes::RegisterRingTemplate(t);
        engine::SceneObject& sun = ActiveScene().CreateObject("Sun");
        // The light points along +Z and slightly down. The cameras look from the -Z side, so the
        // faces they see are lit.
        sun.GetTransform().SetRotation(engine::QuatLookRotation({0.2f, -0.3f, 1.0f}));
        sun.AddComponent<engine::Light>().shadows = engine::LightShadows::None;
    }
    void Show(const char* name) {
        engine::Instantiate(GetEngine().Templates().Find(name), engine::Vec3::Zero,
                            engine::QuatIdentity());
    }
    void Look(const engine::Vector3& from, const engine::Vector3& at) {
        AddCamera("Camera", from, at).backgroundColor = kClear;
    }
};

TEST_F(TemplateLookTest, ARingIsAGoldCircleWithAnOpeningToFlyThrough) {
    Show(scenes::kRingTemplate);
    // Half the view is 60 pixels high, and 60 / tan 30° is about 104. A radius of 2 at distance 8
    // gives 104 × 2 / 8 = 26, hence the samples at 80 ± 26 and 60 ± 26.
    Look({0.0f, 0.0f, -8.0f}, {0.0f, 0.0f, 0.0f});
    const engine::PixelImage image = Capture();
    Keep(image, "ring");
    EXPECT_TRUE(PixelNear(image, 80, 60, kClear)) << "the opening";
    // A 2 m radius at 8 m is about 26 pixels of this 60° view; the rim is gold all round.
    for (auto [x, y] : {std::pair{106, 60}, {54, 60}, {80, 86}, {80, 34}})
        EXPECT_TRUE(IsGold(image.At(x, y))) << x << "," << y;
}

// Seen from above at Medium quality (blob shadows), a ring up in the sky leaves the street
// under it plain: no dark blobs that read as holes.
TEST_F(TemplateLookTest, ARingInTheSkyThrowsNoBlobsOnTheStreet) {
    Render().SetQualityLevel(1);
    engine::SceneObject& street = ActiveScene().CreateObject("Street");
    auto& r = street.AddComponent<engine::MeshRenderer>();
    r.mesh = engine::Primitives::Plane(40.0f, 40.0f, 1);
    r.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shaders::Lit));
    engine::Instantiate(GetEngine().Templates().Find(scenes::kRingTemplate),
                        engine::Vector3{0.0f, 4.0f, 0.0f}, engine::QuatIdentity());
    Look({0.0f, 14.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    StepFrames(1);
    const engine::PixelImage image = Capture();
    Keep(image, "ring_over_street");
    // The background's red of 0.1 and green of 0.2 would count as dark as well, so it is excluded
    // explicitly.
    const int dark = CountPixels(image, [](const engine::Color& c) {
        return c.r < 0.35f && c.g < 0.35f && !ColorNear(c, kClear, 0.05f);
    });
    // A few dark pixels are tolerated, for instance along edges; a blob would cover many more.
    EXPECT_LT(dark, 20) << "blobs under the ring";
}

TEST_F(TemplateLookTest, ACoinStandsAsAGoldDiscAtHipHeightAndTurns) {
    Show(scenes::kCoinTemplate);
    Look({0.0f, 0.6f, -2.0f}, {0.0f, 0.6f, 0.0f});
    const engine::PixelImage image = Capture();
    Keep(image, "coin");
    EXPECT_TRUE(IsGold(image.At(80, 60)));
    EXPECT_TRUE(PixelNear(image, 80, 5, kClear)) << "nothing above it";
    // Serves as the yardstick for the turned view, so that the test depends on the ratio and not
    // on an exact coin size.
    const int faceOn = CountPixels(image, IsGold);
    EXPECT_GT(faceOn, 300);
    // A quarter turn later (120° a second) it shows the camera its rim.
    StepFrames(45);
    const engine::PixelImage turned = Capture();
    Keep(turned, "coin_turned");
    // 45 frames at 60 a second are 0.75 s, and 0.75 × 120° is 90°. Edge-on, the disc must cover
    // less than a third of its former area.
    EXPECT_LT(CountPixels(turned, IsGold), faceOn / 3) << "it does not turn";
    // The centre stays gold only if the coin spins about its own middle; turning about a distant
    // point would move it off this pixel.
    EXPECT_TRUE(IsGold(turned.At(80, 60))) << "it turned away from its place";
}

TEST_F(TemplateLookTest, ACrateIsAWoodenBoxOnTheGround) {
    Show(scenes::kCrateTemplate);
    Look({0.0f, 0.5f, -3.0f}, {0.0f, 0.5f, 0.0f});
    const engine::PixelImage image = Capture();
    Keep(image, "crate");
    EXPECT_TRUE(IsWood(image.At(80, 60)));
    EXPECT_GT(CountPixels(image, IsWood), 1000);
}

}  // namespace
}  // namespace vantry::test
