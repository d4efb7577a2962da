// Frame cost of a city of boxes on the OpenGL renderer, offscreen (Mesa llvmpipe here).
// Argument: the quality level (0 Low, 1 Medium, 2 High).
#include <memory>

#include <benchmark/benchmark.h>

#include "BenchWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace {

using namespace engine;

constexpr int kBoxes = 5000;
// Sizes the mesh, material and colour arrays together, so a new kind also needs its colour in the
// table.
constexpr int kKinds = 5;

// Builds the same scene for both benchmarks. Boxes share five meshes and five materials instead of
// owning their own, which gives the renderer something to batch.
void BuildCity(Scene& scene) {
    std::shared_ptr<Mesh> meshes[kKinds];
    std::shared_ptr<Material> materials[kKinds];
    const Color colours[kKinds] = {{0.8f, 0.3f, 0.3f},
                                   {0.3f, 0.8f, 0.3f},
                                   {0.3f, 0.3f, 0.8f},
                                   {0.8f, 0.8f, 0.3f},
                                   {0.7f, 0.7f, 0.7f}};
    for (int k = 0; k < kKinds; ++k) {
        // Kind 0 is 1 x 1 x 1 m and kind 4 is 2.2 x 5 x 1.8 m. The widths and depths stay under
        // the 3 m spacing, so neighbours do not overlap.
        meshes[k] = Primitives::Box({1.0f + 0.3f * k, 1.0f + k, 1.0f + 0.2f * k});
        materials[k] = std::make_shared<Material>(Shaders::Lit);
        materials[k]->SetColor(colours[k]);
    }
    constexpr int kRow = 100;
    for (int i = 0; i < kBoxes; ++i) {
        SceneObject& o = scene.CreateObject("box");
        // 100 columns by 50 rows: x goes from -150 to 147 and z from 0 to 147.
        const float x = static_cast<float>(i % kRow) * 3.0f - 150.0f;
        const float z = static_cast<float>(i / kRow) * 3.0f;
        o.GetTransform().SetPosition({x, 0.5f, z});
        auto& r = o.AddComponent<MeshRenderer>();
        // Mesh and material use the same index, so there are five pairings and not twenty-five. As
        // 100 is a multiple of 5, each column along z holds a single kind.
        r.mesh = meshes[i % kKinds];
        r.SetSharedMaterial(materials[i % kKinds]);
    }
    SceneObject& ground = scene.CreateObject("ground");
    auto& g = ground.AddComponent<MeshRenderer>();
    g.mesh = Primitives::Plane(400, 400, 1);
    g.SetSharedMaterial(std::make_shared<Material>(Shaders::Lit));

    SceneObject& sun = scene.CreateObject("sun");
    sun.GetTransform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();

    SceneObject& cam = scene.CreateObject("camera");
    cam.GetTransform().SetPosition({0, 60, -60});
    cam.GetTransform().LookAt({0, 0, 60});
    // The farthest boxes are about 260 m from the camera, so the far plane cuts none of them off.
    cam.AddComponent<Camera>().farClipPlane = 600.0f;
}

void BM_RenderCity(benchmark::State& state) {
    std::shared_ptr<Window> window = OpenBenchWindow("render bench");
    if (!window) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    Engine engine;
    auto backend = std::make_unique<gl::GlRenderBackend>(window);
    // Taken before the unique_ptr is moved into the render system. The move passes on ownership
    // without relocating the backend, so the reference holds as long as the system keeps it.
    gl::GlRenderBackend& gl = *backend;
    auto& render = engine.AddSystem<RenderSystem>(std::move(backend));
    render.SetQualityLevel(static_cast<int>(state.range(0)));
    BuildCity(engine.Scenes().ActiveScene());
    // The first frame runs untimed, and the Finish after it keeps its leftover device work out of
    // the first iteration.
    engine.Step(1.0f / 60.0f);  // uploads
    gl.Finish();

    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        // Without this wait the loop would time the submission of commands, and drawing would
        // spill into later iterations.
        gl.Finish();
    }
    const FrameStats& stats = render.LastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    // Counts the first view only, and reports 0 if the frame had no view.
    state.counters["visible"] = stats.views.empty() ? 0 : stats.views[0].visibleRenderers;
    state.SetLabel(std::string(render.Quality().name) + ", " + window->GlVersion());
}
// Real time, because the thread's CPU time would miss what is spent waiting for the device.
BENCHMARK(BM_RenderCity)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The renderer's own CPU work (culling, batching, sorting) without a device.
void BM_CullAndBatchCity(benchmark::State& state) {
    // No backend is handed to the render system here, so there is no window to open and nothing to
    // wait for. The default CPU time is then the fitting measure.
    Engine engine;
    auto& render = engine.AddSystem<RenderSystem>();
    render.SetQualityLevel(static_cast<int>(state.range(0)));
    BuildCity(engine.Scenes().ActiveScene());
    // Keeps first-frame setup out of the timing.
    engine.Step(1.0f / 60.0f);
    for (auto _ : state)
        engine.Step(1.0f / 60.0f);
    state.counters["draw_calls"] = render.LastFrameStats().drawCalls;
    state.SetLabel(std::string(render.Quality().name));
}
BENCHMARK(BM_CullAndBatchCity)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
