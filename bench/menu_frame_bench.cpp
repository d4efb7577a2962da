// Drawing against its floor: the menu's frame (its main screen, no 3D view in front of the
// player: the interface, the clears and the present) beside a plain clear and swap of the same
// window, at 1280×720 on the OpenGL renderer offscreen (Mesa llvmpipe here).
//
//   BM_MenuFrame/Q  the menu as `vantry` opens it, at quality Q (0 Low, 1 Medium, 2 High). Each
//                   iteration runs one game frame, then the floor: the window's own framebuffer
//                   cleared (colour and depth) and swapped, nothing else. Both are waited for on
//                   the device and timed apart, in turn, so the machine's load falls on both.
//     frame_ms, floor_ms, ratio    the mean frame, the mean floor, frame / floor
//     news, mallocs                heap allocations a frame (C++ / C, the driver's included)
//     ui_draw_calls, draw_calls    the interface's and the 3D views' draw calls
// Run with --benchmark_repetitions=5 for min / median / max; "load" is the load average.
#include <string>

#include <benchmark/benchmark.h>

#include "BenchReport.h"
#include "FrameAgainstFloor.h"
#include "GameBenchWindow.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/gl/UiGlRenderer.h"
#include "scenes/SceneCatalog.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The menu's first frames: the scene settles, fonts and pictures are uploaded.
constexpr int kWarmUpFrames = 60;

// One game frame, waited for on the device. Not inlined, so that profiles tell it from the floor.
[[gnu::noinline]] void GameFrame(engine::Engine& engine, engine::gl::GlRenderBackend& gl) {
    engine.Step(kFrame);
    gl.Finish();
}

void BM_MenuFrame(benchmark::State& state) {
    GameBenchWindow game(static_cast<int>(state.range(0)));
    if (!game.Valid()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    engine::Engine& engine = game.Engine();
    engine::RenderSystem& render = game.Render();
    engine::gl::GlRenderBackend& gl = game.Gl();
    if (!engine.Scenes().LoadSceneNow(vantry::scenes::StartSceneName())) {
        state.SkipWithError("the menu did not load");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i)
        engine.Step(kFrame);
    gl.Finish();

    MeasureAgainstClearAndSwap(state, game.Window(), [&] { GameFrame(engine, gl); });
    state.counters["ui_draw_calls"] = game.Ui().LastStats().drawCalls;
    state.counters["draw_calls"] = render.LastFrameStats().drawCalls;
    state.SetLabel(std::string(render.Quality().name) + ", " + game.Window().GlVersion());
}
BENCHMARK(BM_MenuFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Apply(WithSpread)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
