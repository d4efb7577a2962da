#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "scenes/templates/HumanoidRig.h"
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
        AddCamera("Camera", {0.0f, 1.5f, -3.2f}, {0.0f, 0.5f, 0.0f});
    }
    // A creature from `build` under a new object at the origin, posed for a frame.
    void AddFigure(const char* name, const std::function<void(engine::SceneObject&)>& build) {
        {
            engine::BuildScope scope;
            engine::SceneObject& root = ActiveScene().CreateObject(name);
            root.AddComponent<engine::Animator>();
            build(root);
        }
        StepFrames(1);
    }
    // The mean colour of the pixels `of` picks, and how many there are.
    std::pair<Color, int> Mean(const engine::PixelImage& image,
                               const std::function<bool(const Color&)>& of) {
        Color sum{0.0f, 0.0f, 0.0f, 0.0f};
        int n = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const Color c = image.At(x, y);
                if (!of(c)) continue;
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 0.0f};
                ++n;
            }
        }
        const float k = n > 0 ? 1.0f / static_cast<float>(n) : 0.0f;
        return {{sum.r * k, sum.g * k, sum.b * k, 1.0f}, n};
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
    AddFigure("Pig", [](engine::SceneObject& root) { scenes::BuildPigRig(root); });
    const engine::PixelImage image = Capture();
    Keep(image, "hero_in_shade");
    const auto [mean, pig] = Mean(image, IsPig);
    ASSERT_GT(pig, 1000) << "the pig is not in the picture";
    // The pavement beside its feet, in the same shade.
    const Color pavement = image.At(60, 40);
    EXPECT_LT(pavement.r, 0.5f) << "the pavement is not in the shade";
    // Pink, not the mauve the blue sky's ambient alone makes of it, and well above the street.
    EXPECT_GT(mean.r, 0.7f) << mean.r << " " << mean.g << " " << mean.b;
    EXPECT_GT(mean.r - mean.b, 0.15f) << mean.r << " " << mean.g << " " << mean.b;
    EXPECT_GT(mean.r, pavement.r * 1.5f) << "pavement " << pavement.r;
}

// A pedestrian of the crowd's first look (a blue shirt; bluer than the sky behind it) in the same
// shade: not a dark blob, its shirt still blue and brighter than the pavement round it.
TEST_F(ShadeLookTest, APedestrianInTheShadeKeepsTheColourOfItsClothes) {
    const scenes::HumanoidLook look =
        scenes::MakeHumanoidLook({0.2f, 0.35f, 0.85f}, {0.2f, 0.2f, 0.25f});
    AddFigure("Person", [&](engine::SceneObject& root) { scenes::BuildHumanoidRig(root, look); });
    const engine::PixelImage image = Capture();
    Keep(image, "person_in_shade");
    const auto [shirt, n] =
        Mean(image, [](const Color& c) { return c.b > 0.2f && c.b > 3.0f * c.r; });
    ASSERT_GT(n, 500) << "the shirt is not in the picture";
    const Color pavement = image.At(60, 40);
    EXPECT_LT(pavement.r, 0.5f) << "the pavement is not in the shade";
    EXPECT_GT(shirt.b, 0.55f) << shirt.r << " " << shirt.g << " " << shirt.b;
    EXPECT_GT(shirt.b, pavement.b * 1.25f) << "pavement " << pavement.b;
}

}  // namespace
}  // namespace vantry::test
