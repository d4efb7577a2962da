#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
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
