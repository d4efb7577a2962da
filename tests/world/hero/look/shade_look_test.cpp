#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "scenes/templates/PigRig.h"
#include "scenes/world/Outdoors.h"
#include "support/GlRenderFixture.h"

namespace vantry::test {
namespace {

using engine::Color;

// The pig's pixels: redder than they are green (the grey street and the sky are not).
bool IsPig(const Color& c) {
    return c.r > c.g + 0.08f;
}

// The hero standing in a building's shade in the outdoor light every city scene has, seen
// from behind as the follow camera sees it, at High quality (a real shadow map).
class ShadeLookTest : public GlRenderTest {
protected:
    ShadeLookTest() : GlRenderTest(320, 240) {}
    void SetUp() override {
        GlRenderTest::SetUp();
        scenes::AddSkyAndSun(ActiveScene());
        Render().SetQualityLevel(2);
        auto street = std::make_shared<engine::Material>(engine::Shaders::Lit);
        street->SetColor({0.6f, 0.6f, 0.6f, 1.0f});
        Solid("Pavement", engine::Primitives::Plane(40, 40, 1), street, {0, 0, 0});
        // Over the pig, towards the sun in the south-west, so its shadow covers the pig and the
        // pavement round it.
        Solid("Overhang", engine::Primitives::Box({8.0f, 0.3f, 8.0f}), street,
              {-1.7f, 4.0f, -2.4f});
        engine::BuildScope build;
        engine::SceneObject& pig = ActiveScene().CreateObject("Pig");
        pig.AddComponent<engine::Animator>();
        scenes::BuildPigRig(pig);
        AddCamera("Camera", {0.0f, 1.5f, -3.2f}, {0.0f, 0.5f, 0.0f});
        StepFrames(1);
    }
    void Solid(const char* name, std::shared_ptr<engine::Mesh> mesh,
               std::shared_ptr<engine::Material> material, const engine::Vector3& at) {
        engine::SceneObject& o = ActiveScene().CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto& r = o.AddComponent<engine::MeshRenderer>();
        r.mesh = std::move(mesh);
        r.SetSharedMaterial(std::move(material));
    }
};

TEST_F(ShadeLookTest, TheHeroInTheShadeKeepsItsPinkAndStandsOutFromTheGreyStreet) {
    const engine::PixelImage image = Capture();
    Keep(image, "hero_in_shade");
    Color sum{0.0f, 0.0f, 0.0f, 0.0f};
    int pig = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Color c = image.At(x, y);
            if (!IsPig(c)) continue;
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 0.0f};
            ++pig;
        }
    }
    ASSERT_GT(pig, 1000) << "the pig is not in the picture";
    const Color mean{sum.r / pig, sum.g / pig, sum.b / pig, 1.0f};
    // The pavement beside its feet, in the same shade.
    const Color pavement = image.At(60, 40);
    EXPECT_LT(pavement.r, 0.5f) << "the pavement is not in the shade";
    // Pink, not the mauve the blue sky's ambient alone makes of it, and well above the street.
    EXPECT_GT(mean.r, 0.7f) << mean.r << " " << mean.g << " " << mean.b;
    EXPECT_GT(mean.r - mean.b, 0.15f) << mean.r << " " << mean.g << " " << mean.b;
    EXPECT_GT(mean.r, pavement.r * 1.5f) << "pavement " << pavement.r;
}

}  // namespace
}  // namespace vantry::test
