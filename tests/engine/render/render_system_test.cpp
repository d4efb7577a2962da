/*
 * Runs the render system without a real graphics device and checks what it would draw: batching,
 * sorting, shadows, quality levels and which renderers it tracks. Tests that need only totals read
 * the frame statistics or the visible count per camera. Those that need the content of the queues
 * swap in a recording backend, step a frame and read what it was handed. Expected positions and
 * depths are worked out from the camera and the objects placed in each test.
 */
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "NullRenderFixture.h"
#include "RecordingBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "support/ErrorLogCheck.h"

using namespace engine;

namespace {

class RenderSystemTest : public vantry::test::NullRenderTest {};

TEST_F(RenderSystemTest, RepeatedMeshesAndMaterialsBatchIntoOneDrawEach) {
    AddCamera("cam", {0, 40, -60}, {0, 0, 0});
    std::vector<std::shared_ptr<Mesh>> meshes = {Primitives::Box(), Primitives::Sphere()};
    std::vector<std::shared_ptr<Material>> materials = {std::make_shared<Material>(),
                                                        std::make_shared<Material>()};
    // i % 2 picks the mesh and (i / 2) % 2 the material, so each run of four boxes covers the four
    // combinations. The 400 boxes therefore form four batches of 100.
    for (int i = 0; i < 400; ++i) {
        AddBox("b" + std::to_string(i), {static_cast<float>(i % 20 - 10), 0, i / 20 * 1.5f},
               meshes[i % 2], materials[(i / 2) % 2]);
    }
    Render().SetQualityLevel(1);  // blob shadows: one more instanced draw
    StepFrames(1);
    EXPECT_EQ(Visible("cam"), 400);
    EXPECT_EQ(Render().LastFrameStats().drawCalls, 4 + 1);

    // An own material copy splits that renderer off into a batch of its own.
    FindObject("b0")->GetComponent<MeshRenderer>()->GetMaterial()->SetColor(Color::Red());
    StepFrames(1);
    // b0 leaves its batch with 99 others still in it, so the four batches stay and its red copy
    // adds a fifth.
    EXPECT_EQ(Render().LastFrameStats().drawCalls, 5 + 1);
}

TEST_F(RenderSystemTest, ShadowMapQualityAddsCasterDrawsWhenTheLightCastsShadows) {
    AddCamera("cam", {0, 5, -10}, {0, 0, 0});
    for (int i = 0; i < 10; ++i)
        AddBox("b" + std::to_string(i), {static_cast<float>(i), 0, 0});
    Render().SetQualityLevel(2);
    StepFrames(1);
    EXPECT_EQ(Render().LastFrameStats().drawCalls, 1);  // no light, no shadows

    SceneObject& sun = ActiveScene().CreateObject("sun");
    sun.GetTransform().SetEulerAngles({50, 30, 0});
    Light& light = sun.AddComponent<Light>();
    StepFrames(1);
    // The light casts shadows without being told to. The ten boxes batch in the shadow pass as
    // they do in the view, which makes 1 + 1 draws.
    EXPECT_EQ(Render().LastFrameStats().drawCalls, 2);
    light.shadows = LightShadows::None;
    StepFrames(1);
    EXPECT_EQ(Render().LastFrameStats().drawCalls, 1);
}

TEST_F(RenderSystemTest, DisabledAndDestroyedRenderersLeaveTheList) {
    AddCamera("cam", {0, 0, -10});
    MeshRenderer& a = AddBox("a", {0, 0, 0});
    MeshRenderer& b = AddBox("b", {1, 0, 0});
    AddBox("c", {-1, 0, 0});
    EXPECT_EQ(Render().RendererCount(), 3u);
    // Two ways out of the list are covered, disabling the component and deactivating its object,
    // which leaves only c visible.
    a.SetEnabled(false);
    b.GetSceneObject().SetActive(false);
    StepFrames(1);
    EXPECT_EQ(Visible("cam"), 1);
    b.GetSceneObject().SetActive(true);
    Destroy(*FindObject("c"));
    StepFrames(1);  // c goes at the end of this frame
    StepFrames(1);
    // a is still disabled and c is destroyed, so the one renderer left is b, which came back with
    // its object.
    EXPECT_EQ(Render().RendererCount(), 1u);
    EXPECT_EQ(Visible("cam"), 1);
}

TEST_F(RenderSystemTest, TransparentItemsAreSortedBackToFront) {
    AddCamera("cam", {0, 0, -10});
    auto glass = std::make_shared<Material>(Shaders::LitTransparent);
    // The boxes are made in neither depth order nor its reverse, so passing needs a real sort. The
    // camera is at z = -10 and looks along +z, so their view depths are 10, 30 and 20.
    AddBox("near", {0, 0, 0}, nullptr, glass);
    AddBox("far", {0, 0, 20}, nullptr, glass);
    AddBox("middle", {0, 0, 10}, nullptr, glass);
    // The backend sees the queue: capture it through a backend of our own.
    struct Recorder final : public RenderBackend {
        std::vector<float> depths;
        std::string_view Name() const override { return "recorder"; }
        int ScreenWidth() const override { return 64; }
        int ScreenHeight() const override { return 64; }
        void BeginFrame(const FrameInfo&) override {}
        int DrawView(const ViewQueue& q, const FrameInfo&) override {
            for (const SortedDraw& d : q.transparent)
                depths.push_back(d.viewDepth);
            return 0;
        }
        void EndFrame(bool) override {}
        bool ReadScreen(PixelImage&) override { return false; }
        bool ReadTexture(const RenderTexture&, PixelImage&) override { return false; }
    };
    auto recorder = std::make_unique<Recorder>();
    // The reference is taken before the pointer is moved away. The render system owns the backend
    // from then on, so the reference holds only while this backend stays installed.
    Recorder& seen = *recorder;
    Render().SetBackend(std::move(recorder));
    StepFrames(1);
    ASSERT_EQ(seen.depths.size(), 3u);
    EXPECT_FLOAT_EQ(seen.depths[0], 30.0f);
    EXPECT_FLOAT_EQ(seen.depths[1], 20.0f);
    EXPECT_FLOAT_EQ(seen.depths[2], 10.0f);
}

// Queues are rebuilt every frame from storage kept between frames: a batch gone from the view
// must not linger, one back must start empty, and items of equal depth keep the renderers' order
// (creation order until one leaves the list, which moves the last into its place).
TEST_F(RenderSystemTest, QueuesFollowTheSceneFromFrameToFrame) {
    AddCamera("cam", {0, 0, -10});
    auto recorder = std::make_unique<vantry::test::RecordingBackend>();
    vantry::test::RecordingBackend& seen = *recorder;
    Render().SetBackend(std::move(recorder));
    const std::shared_ptr<Mesh> a = Primitives::Box(), b = Primitives::Sphere();
    // Kept so the batch of a can be switched off and one of its renderers switched on again later.
    std::vector<MeshRenderer*> as;
    for (int i = 0; i < 3; ++i)
        as.push_back(&AddBox("a" + std::to_string(i), {static_cast<float>(i), 0, 0}, a));
    AddBox("b0", {0, 2, 0}, b);
    AddBox("b1", {1, 2, 0}, b);
    // Nine glass boxes at four depths, each its own mesh to tell them apart.
    auto glass = std::make_shared<Material>(Shaders::LitTransparent);
    const float depths[] = {5, 0, 5, 10, 0, 5, 10, 0, 20};
    std::vector<const Mesh*> glassMeshes;
    for (std::size_t i = 0; i < std::size(depths); ++i) {
        auto mesh = Primitives::Box();
        glassMeshes.push_back(mesh.get());
        AddBox("glass" + std::to_string(i), {0, -2, depths[i]}, mesh, glass);
    }
    // Back to front; on a tie, in the order the boxes were made.
    std::vector<const Mesh*> expectedOrder;
    // For the depths above this gives glass 8, then 3 and 6, then 0, 2 and 5, then 1, 4 and 7.
    for (float d : {20.0f, 10.0f, 5.0f, 0.0f}) {
        for (std::size_t i = 0; i < std::size(depths); ++i) {
            // Exact float comparison is fine here because both sides are the same small whole
            // numbers.
            if (depths[i] == d) expectedOrder.push_back(glassMeshes[i]);
        }
    }
    auto transparentOrder = [&] {
        std::vector<const Mesh*> order;
        for (const auto& [mesh, depth] : seen.transparent)
            order.push_back(mesh);
        return order;
    };
    using Batches = std::vector<std::pair<const Mesh*, std::size_t>>;

    StepFrames(1);
    EXPECT_EQ(seen.batches, (Batches{{a.get(), 3}, {b.get(), 2}}));
    EXPECT_EQ(transparentOrder(), expectedOrder);
    for (MeshRenderer* r : as)
        r->SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(seen.batches, (Batches{{b.get(), 2}}));
    // Removing the three renderers moves later entries into their places, so boxes of equal depth
    // may swap. Only the set of meshes and the falling depths are checked here, and the order is
    // kept for the comparison after the next change.
    const std::vector<const Mesh*> reordered = transparentOrder();
    EXPECT_TRUE(std::ranges::is_permutation(reordered, expectedOrder));
    EXPECT_TRUE(std::ranges::is_sorted(seen.transparent, std::greater<>(),
                                       [](const auto& item) { return item.second; }));
    // A renderer that comes back does not displace the others, so the glass order must equal the
    // one just saved.
    as[1]->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(seen.batches.size(), 2u);
    // The search ignores the batch's position in the queue. An instance count above 1 would mean
    // that entries from an earlier frame were still in the batch's storage.
    EXPECT_TRUE(std::ranges::count(seen.batches, std::pair<const Mesh*, std::size_t>{a.get(), 1}))
        << "the batch back again holds only this frame's instance";
    EXPECT_EQ(transparentOrder(), reordered) << "the glass kept its places in the list";
}

// What is in front is drawn first, so it hides what is behind before that is shaded; a floor
// the camera stands over covers the whole view and comes last.
TEST_F(RenderSystemTest, OpaqueBatchesAreDrawnNearestFirstAndAFloorUnderTheCameraLast) {
    AddCamera("cam", {0, 2, -10}, {0, 2, 0});
    auto recorder = std::make_unique<vantry::test::RecordingBackend>();
    vantry::test::RecordingBackend& seen = *recorder;
    Render().SetBackend(std::move(recorder));
    const std::shared_ptr<Mesh> floor = Primitives::Plane(100, 100, 1);
    // The floor's centre is level with the near object, at depth 10, so sorting by centres alone
    // could not put it last. It reaches 50 units each way and so passes under the camera.
    AddBox("floor", {0, 0, 0}, floor);
    const std::shared_ptr<Mesh> far = Primitives::Box(), near = Primitives::Sphere(),
                                middle = Primitives::Box({2, 2, 2});
    AddBox("far", {0, 1, 30}, far);
    AddBox("near", {0, 1, 0}, near);
    const std::shared_ptr<Mesh> pair = Primitives::Box({1, 3, 1});
    // A batch goes by its nearest instance: one of these is nearer than `middle`.
    AddBox("pair far", {3, 1, 40}, pair);
    AddBox("middle", {-2, 1, 10}, middle);
    AddBox("pair near", {2, 1, 5}, pair);
    using Batches = std::vector<std::pair<const Mesh*, std::size_t>>;
    StepFrames(1);
    // Measured to the centres along the view, near is at 10, the nearer of the pair at 15, middle
    // at 20 and far at 40. The other one of the pair, at 50, does not hold its batch back. The
    // objects were added in a different order, so insertion order would fail.
    EXPECT_EQ(seen.batches, (Batches{{near.get(), 1},
                                     {pair.get(), 2},
                                     {middle.get(), 1},
                                     {far.get(), 1},
                                     {floor.get(), 1}}));
}

TEST_F(RenderSystemTest, FollowsThePlatformQualityLevelUnlessALevelIsPinned) {
    AddCamera("cam", {0, 0, -10});
    QualitySettings::SetQualityLevel(0);
    StepFrames(1);
    EXPECT_EQ(Render().QualityLevel(), 0);
    EXPECT_EQ(Render().Quality().name, "Low");
    // Pinning a level on the render system wins over the platform's level, which is still 0 here.
    Render().SetQualityLevel(1);
    StepFrames(1);
    EXPECT_EQ(Render().QualityLevel(), 1);
    // The platform level is global, so without this reset it would carry over into later tests.
    // The checks above are EXPECTs, which do not return early, so this line is still reached when
    // one of them fails.
    QualitySettings::ResetForTests();
}

TEST(RenderSystemLateTest, ASystemAddedLaterFindsWhatIsAlreadyEnabled) {
    // The test builds its own engine instead of using the fixture, because the objects have to
    // exist before the render system does.
    Engine engine;
    SceneObject& o = engine.Scenes().ActiveScene().CreateObject("early");
    o.AddComponent<MeshRenderer>().mesh = Primitives::Box();
    o.AddComponent<Camera>();
    o.AddComponent<Light>();
    RenderSettings::SetFog(true);  // no render system yet: dropped
    EXPECT_FALSE(RenderSettings::Fog());
    auto& render = engine.AddSystem<RenderSystem>();
    EXPECT_EQ(render.RendererCount(), 1u);
    RenderSettings::SetFog(true);
    EXPECT_TRUE(RenderSettings::Fog());
    EXPECT_EQ(std::string(render.Backend().Name()), "null");
    // Set up before the call that logs. The null backend has no picture to read back, so saving
    // must report an error and return false.
    vantry::test::ExpectErrorLog logged("keeps no pixels");
    EXPECT_FALSE(render.SaveScreenshot("/nonexistent/never.png"));
}

}  // namespace

namespace {

// A creature of many parts throws one blob, from its BlobShadow, and none from its parts.
class BlobShadowTest : public vantry::test::NullRenderTest {};

TEST_F(BlobShadowTest, ACreatureOfManyPartsThrowsOneBlobTurnedWithIt) {
    AddCamera("cam", {0, 6, -10}, {0, 0, 0});
    Render().SetQualityLevel(1);
    SceneObject& creature = ActiveScene().CreateObject("Creature");
    creature.GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
    creature.GetTransform().SetRotation(QuatAngleAxis(90.0f, Vec3::Up));
    for (int i = 0; i < 5; ++i) {
        SceneObject& part = creature.CreateChild("Part");
        part.GetTransform().SetLocalPosition({0.0f, 0.3f * static_cast<float>(i), 0.0f});
        auto& r = part.AddComponent<MeshRenderer>();
        r.mesh = Primitives::Box({0.3f, 0.3f, 0.3f});
        // The parts opt out, so the one blob counted below can only come from the creature's
        // BlobShadow.
        r.blobShadow = false;
    }
    auto& blob = creature.AddComponent<BlobShadow>();
    blob.size = {1.0f, 2.0f};

    auto keeper = std::make_unique<vantry::test::RecordingBackend>();
    vantry::test::RecordingBackend& kept = *keeper;
    Render().SetBackend(std::move(keeper));
    StepFrames(1);
    ASSERT_EQ(kept.blobs.size(), 1u);
    // In a glm matrix m[3] is the position, and m[0] to m[2] are the axes with their scale. The
    // length of m[2] is therefore the blob's size along its own z, here size.y = 2. A quarter turn
    // about the up axis lays that axis along world x; the absolute value accepts either direction,
    // as both look the same.
    const Matrix4& m = kept.blobs[0];
    EXPECT_NEAR(m[3].x, 1.0f, 1e-4f);
    EXPECT_NEAR(m[3].z, 2.0f, 1e-4f);
    EXPECT_NEAR(m[3].y, 0.03f, 1e-4f) << "on the ground at the creature's feet";
    // Turned a quarter: its 2 m length lies along world x.
    EXPECT_NEAR(glm::length(Vector3(m[2])), 2.0f, 1e-4f);
    EXPECT_NEAR(std::abs(m[2].x), 2.0f, 1e-3f);

    blob.SetEnabled(false);
    StepFrames(1);
    EXPECT_TRUE(kept.blobs.empty());
}

}  // namespace
