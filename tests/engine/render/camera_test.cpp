/*
 * Tests cameras from two sides: the mapping between world and screen points, and the choice and
 * order of what gets rendered. The mapping tests ask a camera directly and need no frame. The
 * others place boxes or cameras, step a frame and read the render statistics, mostly as a count of
 * visible renderers per camera name, so names must differ within a test.
 */
#include <array>

#include <gtest/gtest.h>

#include "NullRenderFixture.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

class CameraTest : public vantry::test::NullRenderTest {};

struct ProjectionCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 lookAt;
    bool toTexture;
};

TEST_F(CameraTest, ScreenPointsAndWorldPointsRoundTrip) {
    // The view from above aims slightly off the vertical, as a line of sight straight down says
    // nothing about which way is up on the screen.
    const ProjectionCase cases[] = {
        {"perspective", false, {0, 0, -10}, {0, 0, 0}, false},
        {"turned perspective", false, {7, 12, -3}, {-2, 0, 5}, false},
        {"orthographic from above", true, {3, 50, 2}, {3, 0, 2.01f}, false},
        {"perspective into a texture", false, {1, 2, 3}, {0, 0, 0}, true},
    };
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& cam = AddCamera(c.name, c.position, c.lookAt);
        cam.orthographic = c.orthographic;
        cam.orthographicSize = 20.0f;
        if (c.toTexture) cam.targetTexture = std::make_shared<RenderTexture>("rt", 256, 128);
        // Half the width, starting at a quarter: the middle is at 0.25 + 0.25 = 0.5 of the target.
        // Screen points count from the corner of the whole target, so on 640 pixels that is 320;
        // counted from the rectangle it would be 160.
        cam.rect = {0.25f, 0.0f, 0.5f, 1.0f};

        for (const Vector3& world : {c.lookAt, c.lookAt + Vector3(1.5f, -0.5f, 0.7f)}) {
            const Vector3 screen = cam.WorldToScreenPoint(world);
            EXPECT_GT(screen.z, 0.0f);
            // The way back needs the depth in screen.z, since x and y alone only fix a line.
            const Vector3 back = cam.ScreenToWorldPoint(screen);
            EXPECT_NEAR(glm::length(back - world), 0.0f, 1e-3f);
            // The ray through the point passes through the world point.
            const Ray ray = cam.ScreenPointToRay(screen);
            const Vector3 toPoint = world - ray.origin;
            // The cross product of two unit vectors is the sine of the angle between them, which
            // is also 0 when they are opposed. The dot product below rules that out.
            EXPECT_NEAR(glm::length(glm::cross(ray.direction, Normalized(toPoint))), 0.0f, 1e-3f);
            EXPECT_GT(glm::dot(ray.direction, toPoint), 0.0f);
        }
        // What the camera looks at is in the middle of its part of the target.
        const Vector3 centre = cam.WorldToScreenPoint(c.lookAt);
        const float fullWidth = c.toTexture ? 256.0f : 640.0f;
        const float fullHeight = c.toTexture ? 128.0f : 480.0f;
        EXPECT_NEAR(centre.x, fullWidth * 0.5f, 0.05f);
        EXPECT_NEAR(centre.y, fullHeight * 0.5f, 0.05f);
    }
}

TEST_F(CameraTest, ScreenAxesFollowTheCamera) {
    Camera& cam = AddCamera("cam", {0, 0, -10});
    // Right of the camera is +X, up is +Y: screen x and y grow that way.
    const Vector3 centre = cam.WorldToScreenPoint({0, 0, 0});
    EXPECT_GT(cam.WorldToScreenPoint({1, 0, 0}).x, centre.x);
    EXPECT_GT(cam.WorldToScreenPoint({0, 1, 0}).y, centre.y);
    const Ray ray = cam.ScreenPointToRay({320, 240, 0});
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-5f);
    // Rays start on the near plane, not at the camera's own position.
    EXPECT_NEAR(ray.origin.z, -10.0f + cam.nearClipPlane, 1e-4f);
}

TEST_F(CameraTest, LayerCullDistancesHideFarObjectsOfThatLayerOnly) {
    Camera& cam = AddCamera("cam", {0, 0, 0}, {0, 0, 1});
    std::array<float, 32> distances{};
    // The other layers keep 0, which means no distance of their own: the far plane alone limits
    // them.
    distances[8] = 50.0f;
    cam.SetLayerCullDistances(distances);
    AddBox("near prop", {0, 0, 30}).GetSceneObject().SetLayer(8);
    AddBox("far prop", {0, 0, 80}).GetSceneObject().SetLayer(8);
    AddBox("far building", {0, 0, 80});  // layer 0: the far plane (1000) holds
    AddBox("beyond far plane", {0, 0, 1200});
    StepFrames(1);
    // The near prop and the far building. The far prop at 80 is past its layer's 50, and the last
    // box is past 1000.
    EXPECT_EQ(Visible("cam"), 2);

    // Bounds count, not centres: a box whose near face is within the distance is drawn.
    AddBox("edge prop", {0, 0, 50.4f}).GetSceneObject().SetLayer(8);
    StepFrames(1);
    EXPECT_EQ(Visible("cam"), 3);
}

TEST_F(CameraTest, LowQualityShortensLayerDistancesButNotTheFarPlane) {
    Camera& cam = AddCamera("cam", {0, 0, 0}, {0, 0, 1});
    std::array<float, 32> distances{};
    distances[8] = 100.0f;
    cam.SetLayerCullDistances(distances);
    AddBox("prop", {0, 0, 80}).GetSceneObject().SetLayer(8);
    AddBox("building", {0, 0, 900});
    // At this level the distances hold in full: 80 is within 100 and 900 within the far plane.
    Render().SetQualityLevel(2);
    StepFrames(1);
    EXPECT_EQ(Visible("cam"), 2);
    int level = 0;
    // From the next frame on the source decides the level, in place of the 2 set by hand above.
    Render().SetQualitySource([&level] { return level; });
    StepFrames(1);
    EXPECT_EQ(Render().QualityLevel(), 0);
    // The building is the one left. Had the far plane been shortened as well, to 600, it would be
    // gone too.
    EXPECT_EQ(Visible("cam"), 1);  // 100 × 0.6 < 80
}

TEST_F(CameraTest, MaskFrustumAndEnabledFlagDecideWhatACameraDraws) {
    Camera& main = AddCamera("main", {0, 0, 0}, {0, 0, 1});
    Camera& map = AddCamera("map", {0, 100, 0}, {0, 0, 0.01f});
    map.orthographic = true;
    map.orthographicSize = 50.0f;
    // The mask has one bit for each layer; this camera takes layer 9 alone, and the main camera
    // below takes all the others.
    map.cullingMask = 1u << 9;
    AddBox("ahead", {0, 0, 10});
    AddBox("behind", {0, 0, -10});
    AddBox("marker", {20, 0, 0}).GetSceneObject().SetLayer(9);
    main.cullingMask = ~(1u << 9);
    StepFrames(1);
    // The box behind is outside the frustum and the marker is masked out. The map in turn skips
    // the two boxes on layer 0.
    EXPECT_EQ(Visible("main"), 1);
    EXPECT_EQ(Visible("map"), 1);

    map.SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(Visible("map"), -1);
    EXPECT_EQ(Render().LastFrameStats().views.size(), 1u);
    // Switching off the whole object removes the view just as disabling the component does.
    main.GetSceneObject().SetActive(false);
    StepFrames(1);
    EXPECT_TRUE(Render().LastFrameStats().views.empty());
}

TEST_F(CameraTest, TextureCamerasRenderBeforeScreenCamerasInDepthOrder) {
    // Created in another order than the one expected below, so creation order cannot pass for
    // depth order.
    Camera& late = AddCamera("late", {0, 0, -5});
    late.depth = 5;
    Camera& early = AddCamera("early", {0, 0, -5});
    early.depth = -1;
    Camera& minimap = AddCamera("minimap", {0, 50, 0});
    // The highest depth of the three, yet it must come first: having a target texture counts
    // before depth, so that the image is ready when the screen cameras draw.
    minimap.depth = 10;
    minimap.targetTexture = std::make_shared<RenderTexture>("map", 128, 128);
    StepFrames(1);
    const auto& views = Render().LastFrameStats().views;
    // Stops the test here if a view is missing, since the lines below index all three.
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0].camera, "minimap");
    EXPECT_EQ(views[1].camera, "early");
    EXPECT_EQ(views[2].camera, "late");
}

}  // namespace
