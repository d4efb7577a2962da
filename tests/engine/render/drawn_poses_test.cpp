#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawnPoses.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace vantry::test {
namespace {

using engine::Vector3;

class DrawnPosesTest : public EngineTest {
protected:
    DrawnPosesTest() {
        auto backend = std::make_unique<RecordingBackend>();
        recorder_ = backend.get();
        GetEngine().AddSystem<engine::RenderSystem>(std::move(backend));
        engine::SceneObject& camera = ActiveScene().CreateObject("Camera");
        camera.GetTransform().SetPosition({0.0f, 5.0f, -30.0f});
        camera.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
        camera.AddComponent<engine::Camera>().farClipPlane = 500.0f;
    }

    // A free-floating box that slides along +x at `speed`; its mesh hangs on a child, as the
    // drawn parts of the game's bodies do.
    engine::RigidBody& SlidingBox(float speed) {
        engine::SceneObject& o = ActiveScene().CreateObject("Slider");
        o.GetTransform().SetPosition({-10.0f, 1.0f, 0.0f});
        auto& body = o.AddComponent<engine::RigidBody>();
        body.SetUseGravity(false);
        body.SetSleepThreshold(0.0f);
        body.SetVelocity({speed, 0.0f, 0.0f});
        engine::SceneObject& model = o.CreateChild("Model");
        model.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        auto& renderer = model.AddComponent<engine::MeshRenderer>();
        renderer.mesh = engine::Primitives::Box();
        recorder_->watched = renderer.mesh.get();
        return body;
    }

    RecordingBackend& Recorder() { return *recorder_; }

private:
    RecordingBackend* recorder_ = nullptr;
};

// At any frame rate a body moving at a constant speed is drawn the same distance further on in
// every frame: blended between its physics steps, not where the last step happened to leave it
// (at 144 fps most frames run no step; at 37 fps frames run one step or two).
TEST_F(DrawnPosesTest, ABodyAtConstantSpeedIsDrawnEvenlySpacedAtEveryFrameRate) {
    constexpr float kSpeed = 4.0f;
    for (const float fps : {144.0f, 60.0f, 37.0f}) {
        SCOPED_TRACE(fps);
        engine::RigidBody& body = SlidingBox(kSpeed);
        const float dt = 1.0f / fps;
        StepFrames(10, dt);
        Recorder().drawnAt.clear();
        StepFrames(static_cast<int>(fps), dt);
        const std::vector<Vector3>& at = Recorder().drawnAt;
        ASSERT_EQ(at.size(), static_cast<std::size_t>(fps));
        for (std::size_t i = 1; i < at.size(); ++i) {
            EXPECT_NEAR(at[i].x - at[i - 1].x, kSpeed * dt, 0.01f * kSpeed * dt) << "frame " << i;
            EXPECT_NEAR(at[i].y, 1.5f, 1e-4f);
        }
        // No more than one physics step behind the simulation.
        const float behind = body.GetTransform().Position().x - (at.back().x);
        EXPECT_GE(behind, -1e-4f);
        EXPECT_LE(behind, kSpeed * engine::Time::kFixedDeltaTime + 1e-4f);
        engine::DestroyImmediate(body.GetSceneObject());
    }
}

// A body that code puts somewhere else is drawn there at once, not swept across the city.
TEST_F(DrawnPosesTest, ATeleportedBodyIsDrawnWhereItWasPut) {
    engine::RigidBody& body = SlidingBox(4.0f);
    const float dt = 1.0f / 144.0f;
    StepFrames(20, dt);
    body.GetTransform().SetPosition({15.0f, 1.0f, 0.0f});
    Recorder().drawnAt.clear();
    StepFrames(6, dt);
    ASSERT_EQ(Recorder().drawnAt.size(), 6u);
    for (const Vector3& at : Recorder().drawnAt)
        EXPECT_NEAR(at.x, 15.0f, 0.3f);
    // Where the camera and the sound take it from, too.
    EXPECT_NEAR(engine::DrawnPosition(body.GetTransform()).x, 15.0f, 0.3f);
}

// A kinematic body is where code moves it each frame: drawn there, never blended.
TEST_F(DrawnPosesTest, AKinematicBodyIsDrawnWhereCodeMovedIt) {
    engine::RigidBody& body = SlidingBox(0.0f);
    body.SetIsKinematic(true);
    const float dt = 1.0f / 37.0f;
    for (int i = 0; i < 20; ++i) {
        body.GetTransform().SetPosition({static_cast<float>(i), 1.0f, 0.0f});
        Recorder().drawnAt.clear();
        StepFrames(1, dt);
        ASSERT_EQ(Recorder().drawnAt.size(), 1u);
        EXPECT_NEAR(Recorder().drawnAt[0].x, static_cast<float>(i), 1e-4f);
    }
}

}  // namespace
}  // namespace vantry::test
