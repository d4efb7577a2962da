#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTimeController.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/city/CityLayers.h"
#include "scenes/templates/CarLook.h"
#include "scenes/templates/TrafficTemplates.h"
#include "scenes/ui/MinimapRig.h"
#include "scenes/ui/UiKit.h"
#include "scenes/world/Outdoors.h"
#include "support/GlRenderFixture.h"
#include "world/MapController.h"

namespace vantry::test {
namespace {

using engine::Color;

class CityRenderTest : public GlRenderTest {
protected:
    CityRenderTest() : GlRenderTest(320, 320) {}
};

bool IsWater(const Color& c) {
    return c.b > c.r + 0.2f && c.b > c.g;
}
bool IsRoad(const Color& c) {
    return c.r < 0.45f && std::abs(c.r - c.g) < 0.06f && std::abs(c.g - c.b) < 0.08f;
}

// Seen straight from above: a 3 × 3 city fills the picture with its middle block's pond in the
// centre, roads between the blocks and roofs in the corner blocks.
TEST_F(CityRenderTest, FromAboveThePondIsInTheMiddleBlockAndRoadsRunBetweenBlocks) {
    scenes::CityOptions options;
    options.blocksX = 3;
    options.blocksZ = 3;
    options.ringCount = 0;
    options.buildNavMesh = false;
    scenes::BuildCity(ActiveScene(), options);
    AddCamera("Top", {0.0f, 260.0f, 0.001f}, {0.0f, 0.0f, 0.0f}).backgroundColor = Color::Black();
    engine::SceneObject& sun = ActiveScene().CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({60.0f, 30.0f, 0.0f});
    sun.AddComponent<engine::Light>();
    StepFrames(1);

    const engine::PixelImage image = Capture();
    Keep(image, "city_from_above");
    const int mid = image.width / 2;
    EXPECT_TRUE(IsWater(image.At(mid, mid))) << "the pond";
    // 260 m up with a 60° view: 300 m across, so the streets 26 m either side of the middle
    // are 28 pixels from it.
    EXPECT_TRUE(IsRoad(image.At(mid + 28, mid))) << "the street east of the pond";
    EXPECT_TRUE(IsRoad(image.At(mid - 28, mid))) << "the street west of the pond";
    EXPECT_FALSE(IsWater(image.At(mid + 28, mid)));
    // Water covers the pond block's lot and nothing else: about (32 m)² of (168 m)².
    const int water = CountPixels(image, IsWater);
    const float share = static_cast<float>(water) / static_cast<float>(image.width * image.height);
    EXPECT_GT(share, 0.01f);
    EXPECT_LT(share, 0.12f);
}

// A car and a pedestrian from their templates, seen from the kerb: the red body and the blue
// shirt of the crowd's first look are there to see. Wrecked, the car is charred where its paint
// was: still a car's shape, not gone nor in its paint.
TEST_F(CityRenderTest, TheTrafficTemplatesDrawACarAndAPersonAndAWreckStaysACar) {
    scenes::RegisterTrafficTemplates(GetEngine().Templates());
    scenes::CityOptions options;
    options.blocksX = 1;
    options.blocksZ = 1;
    options.ringCount = 0;
    options.pondBlock = scenes::CityOptions::kNoPond;
    options.buildNavMesh = false;
    scenes::BuildCity(ActiveScene(), options);
    engine::SceneObject* car = engine::Instantiate(
        GetEngine().Templates().Find(scenes::kCarTemplate), engine::Vector3{-3.0f, 0.0f, -26.0f},
        engine::QuatAngleAxis(90.0f, engine::Vec3::Up));
    ASSERT_NE(car, nullptr);
    engine::Instantiate(GetEngine().Templates().Find(scenes::kPedestrianTemplate),
                        engine::Vector3{3.0f, 0.0f, -31.0f}, engine::QuatIdentity());
    // South of the block, across the street from it, in the sun.
    AddCamera("Kerb", {0.0f, 3.0f, -40.0f}, {0.0f, 1.0f, -24.0f}).backgroundColor = Color::Black();
    engine::SceneObject& sun = ActiveScene().CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({50.0f, 10.0f, 0.0f});
    sun.AddComponent<engine::Light>();
    StepFrames(1);

    const engine::PixelImage image = Capture();
    Keep(image, "car_and_pedestrian");
    const int red = CountPixels(image, [](const Color& c) { return c.r > 0.45f && c.g < 0.2f; });
    const int blue =
        CountPixels(image, [](const Color& c) { return c.b > 0.45f && c.b > c.r + 0.25f; });
    const int all = image.width * image.height;
    EXPECT_GT(red, all / 150) << "the car's red paint";
    EXPECT_GT(blue, all / 1000) << "the pedestrian";

    car->GetComponent<scenes::CarWheels>()->SetWrecked(true);
    StepFrames(1);
    const engine::PixelImage wreck = Capture();
    Keep(wreck, "car_wrecked");
    int paintLeft = 0, charred = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Color was = image.At(x, y), now = wreck.At(x, y);
            if (!(was.r > 0.45f && was.g < 0.2f)) continue;
            paintLeft += now.r > 0.45f && now.g < 0.2f ? 1 : 0;
            charred += now.r + now.g + now.b < 0.75f && now.r < 0.35f ? 1 : 0;
        }
    }
    EXPECT_LT(paintLeft, red / 50) << "the paint is still there";
    EXPECT_GT(charred, red * 8 / 10) << "the body is gone, not charred";
}

// The mean colour of the 5 × 5 pixels round where `world` is drawn.
Color ColourAt(const engine::PixelImage& image, const engine::Camera& camera,
               const engine::Vector3& world) {
    const engine::Vector3 s = camera.WorldToScreenPoint(world);
    Color sum{0.0f, 0.0f, 0.0f, 0.0f};
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const Color c = image.At(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 0.0f};
        }
    }
    return {sum.r / 25.0f, sum.g / 25.0f, sum.b / 25.0f, 1.0f};
}
float Luminance(const Color& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}
// The brightest pixel within 4 pixels above or below where `world` is drawn: a thin line's.
Color BrightestNear(const engine::PixelImage& image, const engine::Camera& camera,
                    const engine::Vector3& world) {
    const engine::Vector3 s = camera.WorldToScreenPoint(world);
    Color best{0.0f, 0.0f, 0.0f, 1.0f};
    for (int dy = -4; dy <= 4; ++dy) {
        const Color c = image.At(static_cast<int>(s.x), static_cast<int>(s.y) + dy);
        if (Luminance(c) > Luminance(best)) best = c;
    }
    return best;
}

// The street in a building's shade, in the outdoor light of every city scene at High quality
// (a real shadow map): road, kerb, pavement and the crossing's stripes still read apart, as
// they do in the sun.
class StreetShadeTest : public GlRenderTest {
protected:
    StreetShadeTest() : GlRenderTest(640, 360) {}
};

TEST_F(StreetShadeTest, InTheShadeTheRoadKerbPavementAndCrossingReadApart) {
    scenes::CityOptions options;
    options.blocksX = 1;
    options.blocksZ = 1;
    options.ringCount = 0;
    options.pondBlock = scenes::CityOptions::kNoPond;
    options.buildNavMesh = false;
    scenes::BuildCity(ActiveScene(), options);
    scenes::AddSkyAndSun(ActiveScene());
    Render().SetQualityLevel(2);
    // A roof 12 m up towards the sun shades the block's south-west corner: the road south of
    // it with a zebra crossing, its kerb and the pavement.
    const engine::Vector3 toGround = engine::FindObject("Sun")->GetTransform().Forward();
    const engine::Vector3 shaded{-16.0f, 0.0f, -23.0f};
    engine::SceneObject& roof = ActiveScene().CreateObject("Roof");
    roof.GetTransform().SetPosition(shaded - toGround * (12.0f / -toGround.y));
    auto& r = roof.AddComponent<engine::MeshRenderer>();
    r.mesh = engine::Primitives::Box({12.0f, 0.3f, 12.0f});
    r.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shaders::Lit));
    engine::Camera& camera = AddCamera("Walker", {-12.0f, 3.0f, -33.0f}, {-16.0f, 0.0f, -21.0f});
    StepFrames(1);

    const engine::PixelImage image = Capture();
    Keep(image, "street_in_shade");
    // The block runs from -20 to 20, the road south of it from -32 to -20 with its middle at
    // -26; a zebra crossing's stripes lie across it from x -19.2 to -16.2, 0.55 m wide every
    // 1.1 m (one from z -25.9 to -25.35).
    const Color road = ColourAt(image, camera, {-17.7f, 0.0f, -26.15f});
    const Color stripe = ColourAt(image, camera, {-17.7f, 0.02f, -25.62f});
    const Color kerb = BrightestNear(image, camera, {-15.0f, 0.1f, -20.0f});
    const Color pavement = ColourAt(image, camera, {-15.0f, 0.15f, -18.8f});
    const Color sunlitPavement = ColourAt(image, camera, {-8.5f, 0.15f, -18.8f});
    auto text = [](const Color& c) {
        return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
    };
    const std::string seen = "road " + text(road) + ", stripe " + text(stripe) + ", kerb " +
                             text(kerb) + ", pavement " + text(pavement) +
                             ", pavement in the sun " + text(sunlitPavement);
    ASSERT_LT(Luminance(pavement), Luminance(sunlitPavement) * 0.8f)
        << "not in the shade: " << seen;
    // The paint and the kerb stand out bright; the pavement is warm against the cool road.
    EXPECT_GT(Luminance(stripe) - Luminance(road), 0.6f) << seen;
    EXPECT_GT(Luminance(kerb) - Luminance(road), 0.5f) << seen;
    EXPECT_GT(Luminance(kerb) - Luminance(pavement), 0.25f) << seen;
    EXPECT_GT(Luminance(pavement) - Luminance(road), 0.15f) << seen;
    EXPECT_GT((pavement.r - pavement.b) - (road.r - road.b), 0.06f) << seen;
}

// The city map, as the mission builds it: its camera looks down through the street's fog (it
// has none of its own) at roofs, streets and pavements, with a marker over each car and the
// hero's arrow.
TEST_F(CityRenderTest, TheMapShowsTheCityFromAboveWithItsMarkers) {
    scenes::RegisterTrafficTemplates(GetEngine().Templates());
    scenes::CityOptions options;
    options.blocksX = 3;
    options.blocksZ = 3;
    options.ringCount = 0;
    options.buildNavMesh = false;
    const scenes::City city = scenes::BuildCity(ActiveScene(), options);
    scenes::AddSkyAndSun(ActiveScene());
    engine::SceneObject& hero = ActiveScene().CreateObject("Hero");
    hero.GetTransform().SetPosition(city.heroStart);
    engine::Instantiate(GetEngine().Templates().Find(scenes::kCarTemplate),
                        city.heroStart + engine::Vector3{0.0f, 0.0f, 20.0f},
                        engine::QuatIdentity());
    engine::SceneObject& canvas = ActiveScene().CreateObject("HUD");
    scenes::ui::MakeCanvas(canvas);
    auto& time = ActiveScene().CreateObject("Time").AddComponent<GameTimeController>();
    scenes::ui::MinimapOptions map;
    map.halfSize = std::max(city.halfExtent.x, city.halfExtent.y) * 1.05f;
    map.markerLayer = scenes::CityLayers::kMapMarker;
    const scenes::ui::MinimapRig rig = scenes::ui::BuildMinimap(ActiveScene(), canvas, time, map);
    scenes::ui::AddMapMarker(ActiveScene(), hero.GetTransform(), scenes::ui::MapMark::Hero, map);
    StepFrames(1);
    rig.map->EnableMap(true);
    StepFrames(2);

    const engine::PixelImage image = CaptureTexture(*rig.camera->targetTexture);
    Keep(image, "city_map");
    const Color fog = engine::RenderSettings::Get().fogColor;
    const int all = image.width * image.height;
    EXPECT_LT(CountPixels(image, [&](const Color& c) { return ColorNear(c, fog, 0.05f); }),
              all / 10)
        << "the city is lost in the fog";
    EXPECT_GT(CountPixels(image, IsRoad), all / 8) << "streets";
    EXPECT_GT(CountPixels(image, [](const Color& c) { return c.r > 0.75f && c.g < 0.35f; }), 20)
        << "the car's marker";
    EXPECT_GT(
        CountPixels(image, [](const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b < 0.3f; }),
        20)
        << "the hero's arrow";
}

}  // namespace
}  // namespace vantry::test
