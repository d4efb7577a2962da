/*
 * Checks the map without looking at drawn frames: opening and closing it by clicks, the markers
 * that follow their targets, and the shapes of the legend's icons. One fixture wires a
 * MapController by hand, and a smaller one has just a target and its marker. Pausing connects the
 * two: the open map sets the time scale to 0, so the markers have to go by real time to keep up.
 */
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/UiTextures.h"
#include "game/GameTimeController.h"
#include "scenes/ui/MinimapRig.h"
#include "world/MapController.h"
#include "world/MapObject.h"

namespace vantry {

using namespace engine;

namespace {

// The map rig as a mission scene has it: a map camera, a window with a close button, an open
// button on the head-up display, and the game's time controller.
class MinimapTest : public vantry::test::UiTest {
protected:
    MinimapTest() {
        SceneObject& canvas = MakeCanvas().GetSceneObject();
        // Offsets count from the centre of the screen, (640, 360): 640 + 500 = 1140 and 360 + 260
        // = 620. The window is centred as well, so its close button comes to (990, 610). The
        // window ends at x = 1040 and leaves the open button, from 1090 on, uncovered.
        Button& open = MakeButton(canvas, "OpenMap", {500, 260}, {100, 100});  // at (1140, 620)
        window_ = &MakeRect(canvas, "MapWindow", {0, 0}, {800, 600}).GetSceneObject();
        window_->AddComponent<Image>();
        Button& close = MakeButton(*window_, "CloseMap", {350, 250}, {80, 80});  // at (990, 610)
        SceneObject& cameraObject = ActiveScene().CreateObject("MapCamera");
        mapCamera_ = &cameraObject.AddComponent<Camera>();
        auto& time = ActiveScene().CreateObject("Time").AddComponent<GameTimeController>();
        map_ = &ActiveScene().CreateObject("Map").AddComponent<MapController>();
        map_->renderCamera = mapCamera_;
        map_->mapGameobject = window_;
        map_->openButton = &open;
        map_->closeButton = &close;
        map_->time = &time;
        StepFrames(1);
    }
    void Open() { Click({1140, 620}); }
    void Close() { Click({990, 610}); }

    SceneObject* window_ = nullptr;
    Camera* mapCamera_ = nullptr;
    MapController* map_ = nullptr;
};

TEST_F(MinimapTest, TheMapStartsClosedWithItsCameraOff) {
    // The fixture hides neither the window nor the camera, so both were switched off by the
    // controller.
    EXPECT_FALSE(window_->ActiveSelf());
    EXPECT_FALSE(mapCamera_->Enabled());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(MinimapTest, OpeningPausesAndShowsTheMapAndClosingResumesAtNormalSpeed) {
    // An unusual speed beforehand shows that closing sets the scale to 1 and does not bring back
    // the earlier 0.5.
    Time::SetTimeScale(0.5f);
    Open();
    EXPECT_TRUE(window_->ActiveSelf());
    EXPECT_TRUE(mapCamera_->Enabled());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    // Game time must stand still over the ten frames while the map is open.
    const double clock = Time::TimeAsDouble();
    StepFrames(10);
    EXPECT_EQ(Time::TimeAsDouble(), clock);

    Close();
    EXPECT_FALSE(window_->ActiveSelf());
    EXPECT_FALSE(mapCamera_->Enabled());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

class MapObjectTest : public vantry::test::EngineTest {
protected:
    MapObjectTest() {
        target_ = &ActiveScene().CreateObject("Car").GetTransform();
        target_->SetPosition({10, 0, 20});
        // The pitch of 30 and the roll of 10 must not reach the marker; only the heading of 45
        // may.
        target_->SetEulerAngles({30, 45, 10});  // tipped over on a ramp, heading north-east
        auto& marker = ActiveScene().CreateObject("CarMarker").AddComponent<MapObject>();
        marker.target = target_;
        marker_ = &marker.GetTransform();
    }
    Transform* target_ = nullptr;
    Transform* marker_ = nullptr;
};

TEST_F(MapObjectTest, AMarkerSits50AboveItsTargetTurnedOnlyAboutTheVertical) {
    StepFrames(1);
    EXPECT_NEAR(Distance(marker_->Position(), {10, 50, 20}), 0.0f, 1e-4f);
    const Vector3 angles = marker_->EulerAngles();
    EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
    // Compared with the angle read back from the target, so both sides have gone through the same
    // conversion.
    EXPECT_NEAR(angles.y, target_->EulerAngles().y, 1e-3f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
}

TEST_F(MapObjectTest, AMarkerCatchesUpOnceARealSecondAndGoesOnWhileThePauseLasts) {
    // This first frame puts the marker at the old place. The target moves only afterwards, so the
    // marker is out of date until its next update.
    StepFrames(1, 0.1f);
    target_->SetPosition({-30, 5, 0});
    // 0.8 s later the marker still shows the old place ...
    StepFrames(8, 0.1f);
    EXPECT_NEAR(Distance(marker_->Position(), {10, 50, 20}), 0.0f, 1e-4f);
    // ... and within the second it moves.
    StepFrames(3, 0.1f);
    EXPECT_NEAR(Distance(marker_->Position(), {-30, 55, 0}), 0.0f, 1e-4f);

    // With the time scale at 0, a timer on game time would not advance. Eleven frames of 0.1 s are
    // 1.1 real seconds, enough for one update.
    GameTimeController::Pause();
    target_->SetPosition({0, 0, -40});
    StepFrames(11, 0.1f);
    EXPECT_NEAR(Distance(marker_->Position(), {0, 50, -40}), 0.0f, 1e-4f);
    // The time scale is shared state, so the test sets it running again.
    GameTimeController::Resume();
}

// The map's marks differ by shape, not by colour alone: the legend's icons (the marks' own
// pictures), taken as masks of where their colour is (inside the dark outline), differ
// pairwise in a good part of their area, and the legend names each.
TEST_F(MinimapTest, EveryMarkHasAShapeOfItsOwnAndTheLegendNamesIt) {
    // The fixture's own rig has no legend, so the complete one is built here beside it, on a
    // second canvas with a time controller of its own.
    SceneObject& canvas = MakeCanvas("HUD").GetSceneObject();
    auto& time = ActiveScene().CreateObject("Time2").AddComponent<GameTimeController>();
    const vantry::scenes::ui::MinimapRig rig =
        vantry::scenes::ui::BuildMinimap(ActiveScene(), canvas, time);
    SceneObject* legend = rig.window->FindChild("Legend");
    ASSERT_NE(legend, nullptr);
    std::vector<std::vector<bool>> masks;
    int labels = 0;
    for (const auto& row : legend->Children()) {
        if (row->GetComponent<Text>()) ++labels;
        // rfind from position 0 tests whether the name begins with "Icon"; other children of the
        // legend, such as the labels, are passed over.
        const Image* icon =
            row->Name().rfind("Icon", 0) == 0 ? row->GetComponent<Image>() : nullptr;
        if (!icon) continue;
        ASSERT_NE(icon->sprite, nullptr);
        const UiTextures::Entry* picture =
            UiSystem::Get().Textures().Find(icon->sprite->textureName);
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->texture, nullptr);
        const Texture& t = *picture->texture;
        std::vector<bool> mask;
        for (int y = 0; y < t.Height(); ++y) {
            for (int x = 0; x < t.Width(); ++x) {
                const Color c = t.GetPixel(x, y);
                // The brightest channel decides: a red of (0.9, 0.1, 0.1) is in, while an outline
                // of (0.1, 0.1, 0.1) and transparent pixels are out.
                mask.push_back(c.a > 0.5f && std::max({c.r, c.g, c.b}) > 0.4f);
            }
        }
        masks.push_back(std::move(mask));
    }
    ASSERT_EQ(masks.size(), 6u) << "you, cars, people, coins, jetpacks, the next ring";
    EXPECT_EQ(labels, 6);
    for (std::size_t a = 0; a < masks.size(); ++a) {
        for (std::size_t b = a + 1; b < masks.size(); ++b) {
            int differ = 0, either = 0;
            // Both masks are read with the same index, so the pictures must be equal in size.
            for (std::size_t i = 0; i < masks[a].size(); ++i) {
                differ += masks[a][i] != masks[b][i] ? 1 : 0;
                either += masks[a][i] || masks[b][i] ? 1 : 0;
            }
            // Measured against the area covered by either icon, so empty background does not
            // count. Two shapes of 100 pixels sharing 80 differ in 40 of 120 and pass, as 40 > 30;
            // sharing 90 they differ in 20 of 110 and fail, as 20 is below 27.
            EXPECT_GT(differ, either / 4) << "icons " << a << " and " << b;
        }
    }
}

}  // namespace

}  // namespace vantry
