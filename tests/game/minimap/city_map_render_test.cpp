// The city map as the player opens it, drawn by the real OpenGL backend: the map camera's
// picture of the city from above is in the window, each kind of thing has its own mark at its
// place, and the legend beside the picture shows the marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/gl/UiGlRenderer.h"
#include "game/GameTimeController.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/city/CityLayers.h"
#include "scenes/templates/PickupTemplates.h"
#include "scenes/templates/RingTemplate.h"
#include "scenes/templates/TrafficTemplates.h"
#include "scenes/ui/MinimapRig.h"
#include "scenes/ui/UiKit.h"
#include "scenes/world/Outdoors.h"
#include "support/GlRenderFixture.h"
#include "world/MapController.h"

namespace vantry::test {
namespace {

using engine::Color;
using engine::PixelImage;
using engine::Vector2;
using engine::Vector3;
using scenes::ui::MapMark;

// Dark and nearly grey. (0.30, 0.31, 0.33) counts, with channel gaps of 0.01 and 0.02; a green of
// (0.2, 0.5, 0.2) does not, as red and green are 0.3 apart.
bool IsRoad(const Color& c) {
    return c.r < 0.45f && std::abs(c.r - c.g) < 0.06f && std::abs(c.g - c.b) < 0.08f;
}

class CityMapRenderTest : public GlRenderTest {
protected:
    CityMapRenderTest() : GlRenderTest(640, 360) {}

    void SetUp() override {
        GlRenderTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be asked for
        // here before the backend is used.
        if (HasFatalFailure()) return;
        engine::gl::UiGlRenderer::Attach(
            dynamic_cast<engine::gl::GlRenderBackend&>(Render().Backend()));
        engine::TemplateRegistry& templates = GetEngine().Templates();
        // The templates have to be registered before place looks them up by name.
        scenes::RegisterTrafficTemplates(templates);
        scenes::RegisterCoinTemplate(templates);
        scenes::RegisterJetpackItemTemplate(templates);
        scenes::CityOptions options;  // the game's city
        // The city's own rings are left out, so the one made below is the only ring on the map.
        options.ringCount = 0;
        options.buildNavMesh = false;
        city_ = scenes::BuildCity(ActiveScene(), options);
        scenes::AddSkyAndSun(ActiveScene());

        // One of each kind round the hero, apart enough to tell their marks apart.
        const Vector3 at = city_.heroStart;
        engine::SceneObject& hero = ActiveScene().CreateObject("Hero");
        hero.GetTransform().SetPosition(at);
        // Neighbours are at least 24 m apart, about 53 pixels in the picture, well beyond the 14
        // and 8 pixel radii searched by the test. The ring's height of 8 does not matter in a view
        // from above.
        places_ = {{MapMark::Hero, at},
                   {MapMark::Car, at + Vector3{0.0f, 0.0f, 24.0f}},
                   {MapMark::Person, at + Vector3{-26.0f, 0.0f, 0.0f}},
                   {MapMark::Coin, at + Vector3{26.0f, 0.0f, 0.0f}},
                   {MapMark::Jetpack, at + Vector3{0.0f, 0.0f, -26.0f}},
                   {MapMark::Ring, at + Vector3{26.0f, 8.0f, 26.0f}}};
        // Reads the position from places_, which must be filled first. The test later looks for
        // the marks at these same positions.
        auto place = [&](const char* name, MapMark mark) {
            engine::Instantiate(templates.Find(name), Position(mark), engine::QuatIdentity());
        };
        place(scenes::kCarTemplate, MapMark::Car);
        place(scenes::kPedestrianTemplate, MapMark::Person);
        place(scenes::kCoinTemplate, MapMark::Coin);
        place(scenes::kJetpackItemTemplate, MapMark::Jetpack);
        scenes::MakeRingChain(ActiveScene(), {{Position(MapMark::Ring), 0.0f}});

        engine::SceneObject& canvas = ActiveScene().CreateObject("HUD");
        scenes::ui::MakeCanvas(canvas);
        auto& time = ActiveScene().CreateObject("Time").AddComponent<GameTimeController>();
        // The picture is square, so the longer side of the city decides, with 5% to spare: a half
        // extent of 110 m gives 115.5 m, or 231 m across.
        map_.halfSize = std::max(city_.halfExtent.x, city_.halfExtent.y) * 1.05f;
        map_.markerLayer = scenes::CityLayers::kMapMarker;
        rig_ = scenes::ui::BuildMinimap(ActiveScene(), canvas, time, map_);
        // The hero is a bare object and is given its marker by hand; for the other kinds no marker
        // is added here.
        scenes::ui::AddMapMarker(ActiveScene(), hero.GetTransform(), MapMark::Hero, map_);
        StepFrames(1);
        rig_.map->EnableMap(true);
        StepFrames(2);
    }

    // A mark without an entry would give the origin; SetUp enters all six.
    Vector3 Position(MapMark mark) const {
        for (const auto& [m, p] : places_) {
            if (m == mark) return p;
        }
        return {};
    }
    // Where a world point is in the map's picture, in its pixels.
    Vector2 PicturePixel(const Vector3& world) const {
        // World 0 falls in the middle of the picture and plus or minus halfSize on its edges. With
        // 512 pixels and a halfSize of 115.5, x = 57.75 gives (0.25 + 0.5) * 512 = 384. World z
        // runs up the picture as y.
        const float size = static_cast<float>(map_.pictureSize);
        return {(world.x / map_.halfSize * 0.5f + 0.5f) * size,
                (world.z / map_.halfSize * 0.5f + 0.5f) * size};
    }

    scenes::City city_;
    // The options the rig was built from, kept so that PicturePixel converts with the same sizes.
    scenes::ui::MinimapOptions map_;
    scenes::ui::MinimapRig rig_;
    std::vector<std::pair<MapMark, Vector3>> places_;
};

// Pixels within `radius` of `centre` that the marks changed and that are near `colour`.
int MarkedNear(const PixelImage& with, const PixelImage& without, const Vector2& centre,
               float radius, const Color& colour) {
    int count = 0;
    // The area is a square and the radius is half its side: 14 round pixel 256 covers 242 to 270,
    // both included.
    for (int y = static_cast<int>(centre.y - radius); y <= static_cast<int>(centre.y + radius);
         ++y) {
        for (int x = static_cast<int>(centre.x - radius); x <= static_cast<int>(centre.x + radius);
             ++x) {
            // A place near the edge of the city may reach outside the picture. Only the first
            // image's size is checked, so both must be equally large.
            if (x < 0 || y < 0 || x >= with.width || y >= with.height) continue;
            // A pixel that is the same in both pictures belongs to the city, even if it happens to
            // have the mark's colour.
            if (ColorNear(with.At(x, y), without.At(x, y), 0.02f)) continue;
            if (ColorNear(with.At(x, y), colour, 0.1f)) ++count;
        }
    }
    return count;
}

TEST_F(CityMapRenderTest, EachKindHasItsMarkInItsColourWhereItIs) {
    Capture();
    const PixelImage with = CaptureTexture(*rig_.camera->targetTexture);
    Keep(with, "city_map_marks");
    // Takes only the markers' layer away from the map camera. The second picture then differs from
    // the first by the marks alone.
    rig_.camera->cullingMask &= ~engine::LayerMask::Bit(map_.markerLayer);
    // The camera's texture still holds the first picture until a frame is drawn with the new mask.
    Capture();
    const PixelImage without = CaptureTexture(*rig_.camera->targetTexture);

    // 512 pixels over 231 m: a car's mark is about 9 × 15 pixels, a person's 8 across.
    for (const auto& [mark, world] : places_) {
        SCOPED_TRACE(static_cast<int>(mark));
        const Color colour = scenes::ui::MapMarkColour(mark);
        // A low bar, since a car's mark covers up to about 9 * 15 = 135 pixels.
        EXPECT_GE(MarkedNear(with, without, PicturePixel(world), 14.0f, colour), 12)
            << "the mark is drawn at its place";
        // Nowhere near another's place.
        for (const auto& [other, elsewhere] : places_) {
            if (other == mark) continue;
            EXPECT_LT(MarkedNear(with, without, PicturePixel(elsewhere), 8.0f, colour), 3);
        }
    }
    // Counted in the picture without marks, so no mark can pass for a street. For 512 by 512
    // pixels the bar is 32768.
    EXPECT_GT(CountPixels(without, IsRoad), with.width * with.height / 8) << "streets";
}

TEST_F(CityMapRenderTest, TheWindowShowsTheMapsPictureAndTheLegend) {
    const PixelImage screen = Capture();
    Keep(screen, "city_map_window");
    const PixelImage picture = CaptureTexture(*rig_.camera->targetTexture);
    // The layout has to be up to date before the window's rectangle is read.
    engine::UiSystem::Get().UpdateLayout();
    const engine::Rect shown =
        engine::RectTransform::Require(*rig_.window->FindChild("Map")).ScreenRect();
    // Sampled across the picture as the window shows it: the same colours as the camera's
    // picture (the window draws what the camera drew, not a flat colour).
    int same = 0, samples = 0;
    // Nine by nine points, leaving out the borders. 81 * 3 / 4 is 60 in integers, so at least 61
    // samples must agree.
    for (int j = 1; j < 10; ++j) {
        for (int i = 1; i < 10; ++i) {
            // The same fraction is applied to the window's rectangle and to the picture, so the
            // two may differ in size.
            const Vector2 u{i / 10.0f, j / 10.0f};
            const Color onScreen = screen.At(static_cast<int>(shown.x + u.x * shown.width),
                                             static_cast<int>(shown.y + u.y * shown.height));
            const Color inPicture = picture.At(static_cast<int>(u.x * picture.width),
                                               static_cast<int>(u.y * picture.height));
            same += ColorNear(onScreen, inPicture, 0.12f) ? 1 : 0;
            ++samples;
        }
    }
    EXPECT_GT(same, samples * 3 / 4);

    // Every mark's icon in the legend, in the mark's colour.
    engine::SceneObject* legend = rig_.window->FindChild("Legend");
    ASSERT_NE(legend, nullptr);
    const engine::Rect column = engine::RectTransform::Require(*legend).ScreenRect();
    EXPECT_GE(column.x, 0.0f) << "on screen";
    for (MapMark mark : {MapMark::Hero, MapMark::Car, MapMark::Person, MapMark::Coin,
                         MapMark::Jetpack, MapMark::Ring}) {
        const Color colour = scenes::ui::MapMarkColour(mark);
        // Counted over the whole legend column, so the order and exact place of the icons do not
        // matter.
        int count = 0;
        for (int y = static_cast<int>(column.y); y < static_cast<int>(column.y + column.height);
             ++y) {
            for (int x = static_cast<int>(column.x); x < static_cast<int>(column.x + column.width);
                 ++x) {
                count += ColorNear(screen.At(x, y), colour, 0.08f) ? 1 : 0;
            }
        }
        EXPECT_GT(count, 15) << "the icon of mark " << static_cast<int>(mark);
    }
}

}  // namespace
}  // namespace vantry::test
