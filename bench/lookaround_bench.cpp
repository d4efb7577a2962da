// The look-around scene as `vantry` opens it, at 1280×720 on the OpenGL renderer offscreen
// (Mesa llvmpipe here): the cost of a frame with the hero standing at the start (the head-up
// display drawn over it), its draw calls, and the time from nothing to the first frame drawn.
// Argument of the frame benchmark: the quality level (0 Low, 1 Medium, 2 High).
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "GameBenchWindow.h"
#include "GameWindow.h"
#include "ScratchDataFolder.h"
#include "Services.h"
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/gl/UiGlRenderer.h"
#include "scenes/SceneCatalog.h"
#include "scenes/lookaround/LookAroundScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

vantry::LaunchOptions BenchWindow() {
    vantry::LaunchOptions options;
    options.width = 1280;
    options.height = 720;
    options.vsync = false;
    return options;
}

// Waits for the device, so a frame's time includes llvmpipe's rasterising.
void Finish(engine::RenderSystem& render) {
    if (auto* gl = dynamic_cast<engine::gl::GlRenderBackend*>(&render.Backend())) gl->Finish();
}

void BM_LookAroundFrame(benchmark::State& state) {
    GameBenchWindow game(static_cast<int>(state.range(0)));
    if (!game.Valid()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    engine::Engine& engine = game.Engine();
    engine::RenderSystem& render = game.Render();
    engine.Scenes().LoadSceneNow(vantry::scenes::lookaround::kSceneName);
    for (int i = 0; i < 30; ++i)  // uploads, and the hero settles
        engine.Step(kFrame);
    Finish(render);

    for (auto _ : state) {
        engine.Step(kFrame);
        Finish(render);
    }
    const engine::FrameStats& stats = render.LastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["ui_draw_calls"] = game.Ui().LastStats().drawCalls;
    state.counters["visible"] = stats.views.empty() ? 0 : stats.views[0].visibleRenderers;
    state.SetLabel(std::string(render.Quality().name) + ", " + game.Window().GlVersion());
}
BENCHMARK(BM_LookAroundFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// From an empty engine to the look-around's first frame drawn, in one process: services, window
// and GL context, shaders, the scene (city, pig meshes with their blend shapes, sounds) and one
// frame. After the first iteration the driver and the files are warm; the player's start, a
// whole process to the menu, is measured by bench/startup.sh.
void BM_StartToFirstFrame(benchmark::State& state) {
    ScratchDataFolder data;
    for (auto _ : state) {
        engine::Engine engine;
        vantry::AddServices(engine, {.drawn = true});
        std::shared_ptr<engine::Window> window =
            vantry::OpenGameWindow(engine, BenchWindow(), nullptr);
        if (!window) {
            state.SkipWithError("no OpenGL window");
            return;
        }
        vantry::scenes::RegisterAll(engine);
        engine.Scenes().LoadSceneNow(vantry::scenes::lookaround::kSceneName);
        engine.Step(kFrame);
        Finish(*engine.GetSystem<engine::RenderSystem>());
    }
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
