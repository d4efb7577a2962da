/*
 * Checks how CameraCullDistances passes its list to the Camera on the same object and what the
 * renderer then leaves out. The tests build a bare scene, step one frame, and read the result from
 * the camera, the render statistics or the captured log.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"
#include "world/CameraCullDistances.h"

namespace vantry {

using namespace engine;

namespace {

class CameraCullDistancesTest : public vantry::test::EngineTest {
protected:
    CameraCullDistancesTest() { render_ = &GetEngine().AddSystem<RenderSystem>(); }
    void AddBox(const char* name, int layer, const Vector3& at) {
        SceneObject& o = ActiveScene().CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(at);
        o.AddComponent<MeshRenderer>().mesh = Primitives::Box();
    }
    // Reads the first view of the last frame, so a frame has to be stepped before the call.
    int Visible() const { return render_->LastFrameStats().views.at(0).visibleRenderers; }

    RenderSystem* render_ = nullptr;
};

TEST_F(CameraCullDistancesTest, TheCameraCullsEachLayerAtItsDistanceFromTheFirstFrameOn) {
    SceneObject& o = ActiveScene().CreateObject("Main Camera");
    auto& camera = o.AddComponent<Camera>();
    auto& cull = o.AddComponent<CameraCullDistances>();
    // The index is the layer: layer 8 gets 15, and layer 0 keeps 0, which sets no limit. Of the
    // boxes at 10, 25 and 25, the one on layer 8 at 25 drops out, leaving 2.
    cull.distances = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 15.0f};
    AddBox("near prop", 8, {0.0f, 0.0f, 10.0f});
    AddBox("far prop", 8, {0.0f, 0.0f, 25.0f});
    AddBox("far building", 0, {0.0f, 0.0f, 25.0f});
    EXPECT_FLOAT_EQ(camera.LayerCullDistances()[8], 0.0f) << "not before its first frame";

    StepFrames(1);
    EXPECT_FLOAT_EQ(camera.LayerCullDistances()[8], 15.0f);
    EXPECT_FLOAT_EQ(camera.LayerCullDistances()[9], 0.0f) << "past the end of the list";
    EXPECT_EQ(Visible(), 2) << "the far prop is culled, the far building is not";
}

TEST_F(CameraCullDistancesTest, WithoutACameraItSaysSoAndDoesNothingElse) {
    // Capture starts before the component exists, so the count covers both adding it and its first
    // frame.
    LogCapture log;
    ActiveScene().CreateObject("Not a camera").AddComponent<CameraCullDistances>().distances = {
        5.0f};
    StepFrames(1);
    EXPECT_EQ(log.Count(Log::Level::Warning, "'Not a camera': the object has no Camera"), 1);
}

}  // namespace

}  // namespace vantry
