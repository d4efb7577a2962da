#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiTest.h"
#include "game/GameTimeController.h"
#include "world/MapController.h"
#include "world/MapObject.h"

using namespace engine;

namespace {

// The map rig as a mission scene has it: a map camera, a window with a close button, an open
// button on the head-up display, and the game's time controller.
class MinimapTest : public vantry::test::UiTest {
protected:
    MinimapTest() {
        SceneObject& canvas = MakeCanvas().GetSceneObject();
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
    EXPECT_FALSE(window_->ActiveSelf());
    EXPECT_FALSE(mapCamera_->Enabled());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(MinimapTest, OpeningPausesAndShowsTheMapAndClosingResumesAtNormalSpeed) {
    Time::SetTimeScale(0.5f);
    Open();
    EXPECT_TRUE(window_->ActiveSelf());
    EXPECT_TRUE(mapCamera_->Enabled());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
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
    EXPECT_NEAR(angles.y, target_->EulerAngles().y, 1e-3f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
}

TEST_F(MapObjectTest, AMarkerCatchesUpOnceARealSecondAndGoesOnWhileThePauseLasts) {
    StepFrames(1, 0.1f);
    target_->SetPosition({-30, 5, 0});
    // 0.8 s later the marker still shows the old place ...
    StepFrames(8, 0.1f);
    EXPECT_NEAR(Distance(marker_->Position(), {10, 50, 20}), 0.0f, 1e-4f);
    // ... and within the second it moves.
    StepFrames(3, 0.1f);
    EXPECT_NEAR(Distance(marker_->Position(), {-30, 55, 0}), 0.0f, 1e-4f);

    GameTimeController::Pause();
    target_->SetPosition({0, 0, -40});
    StepFrames(11, 0.1f);
    EXPECT_NEAR(Distance(marker_->Position(), {0, 50, -40}), 0.0f, 1e-4f);
    GameTimeController::Resume();
}

}  // namespace
