/*
 * Base fixture for tests that check what cameras would draw, on a backend that needs no window.
 * Cameras and boxes are placed in the active scene, StepFrames renders them, and Visible then
 * reads the statistics of that last frame, so a change to the scene shows only after another step.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace vantry::test {

// An engine with a render system on the null backend (640 × 480 screen).
class NullRenderTest : public EngineTest {
protected:
    NullRenderTest()
        : render_(GetEngine().AddSystem<engine::RenderSystem>(
              std::make_unique<engine::NullRenderBackend>(640, 480))) {}

    engine::RenderSystem& Render() { return render_; }

    engine::Camera& AddCamera(const std::string& name, const engine::Vector3& position,
                              const engine::Vector3& lookAt = engine::Vector3(0.0f)) {
        engine::SceneObject& o = ActiveScene().CreateObject(name);
        o.GetTransform().SetPosition(position);
        // The position has to be set first, as the direction to the target depends on it.
        o.GetTransform().LookAt(lookAt);
        return o.AddComponent<engine::Camera>();
    }

    engine::MeshRenderer& AddBox(const std::string& name, const engine::Vector3& position,
                                 std::shared_ptr<engine::Mesh> mesh = nullptr,
                                 std::shared_ptr<engine::Material> material = nullptr) {
        engine::SceneObject& o = ActiveScene().CreateObject(name);
        o.GetTransform().SetPosition(position);
        auto& r = o.AddComponent<engine::MeshRenderer>();
        // Boxes given no mesh of their own share this one.
        r.mesh = mesh ? std::move(mesh) : box_;
        r.SetSharedMaterial(std::move(material));
        return r;
    }

    int Visible(const std::string& camera) const {
        const engine::ViewStats* v = render_.LastFrameStats().Find(camera);
        // Minus one means that the camera had no view in the last frame; 0 means that it had one
        // and saw nothing.
        return v ? v->visibleRenderers : -1;
    }

private:
    engine::RenderSystem& render_;
    std::shared_ptr<engine::Mesh> box_ = engine::Primitives::Box();
};

}  // namespace vantry::test
