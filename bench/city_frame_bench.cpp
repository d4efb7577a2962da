// What a player's frame costs in the city: a mission of the shipped catalogue played by the bot
// (traffic, fights, wrecks, pick-ups, the head-up display over it) at 1280×720 on the OpenGL
// renderer offscreen (Mesa llvmpipe here), one benchmark per quality level. Each iteration is
// one frame of 1/60 s, simulation and drawing, waited for on the device. The counters give the
// frame time at the 50th and 99th percentile and the draw calls of the world and of the
// interface (the most in one frame, and the mean). `cpu_ms` is the processor time of every
// thread of the process a frame (llvmpipe's rasteriser threads included): the work the frame
// costs, which a loaded machine stretches far less than the wall time.
//
// The first frames (the scene settling, the pages and the advert answered, the traffic filling
// the streets) are played before the clock starts. Machines shared with other builds spread
// the figures: run with the machine quiet, e.g. --benchmark_repetitions=3.
//
// To see what was measured: VANTRY_BENCH_SHOTS=DIR writes a picture every 300 frames into DIR
// (outside the clock), or every VANTRY_BENCH_SHOT_EVERY=N frames; VANTRY_BENCH_MISSION=N plays
// mission N of the catalogue instead.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <time.h>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "GameBenchWindow.h"
#include "MissionSelection.h"
#include "bot/MissionBot.h"
#include "bot/MissionResult.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/gl/UiGlRenderer.h"
#include "game/levels/LevelData.h"
#include "scenes/SceneCatalog.h"
#include "scenes/boot/GameBoot.h"

namespace vantry {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// About 25 s of play: the bot has closed the windows and met the traffic.
constexpr int kWarmUpFrames = 1500;

// The first mission of the catalogue of `kind`.
int FirstOfKind(const std::string& kind) {
    LevelData& levels = *vantry::scenes::LoadRunData().levels;
    for (int i = 0; i < levels.Count(); ++i) {
        if (vantry::bot::MissionKindName(*levels[i]) == kind) return i;
    }
    return 0;
}

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(i, values.size() - 1)];
}

void BM_CityFrame(benchmark::State& state) {
    GameBenchWindow game(static_cast<int>(state.range(0)));
    if (!game.Valid()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    engine::Engine& engine = game.Engine();
    engine::RenderSystem& render = game.Render();
    engine::gl::GlRenderBackend& gl = game.Gl();
    engine::gl::UiGlRenderer& ui = game.Ui();

    // A knock-out mission: pedestrians fight back, cars ram, and both come in numbers.
    const char* chosen = std::getenv("VANTRY_BENCH_MISSION");
    const int mission = chosen ? std::atoi(chosen) : FirstOfKind("LevelKill");
    const char* shots = std::getenv("VANTRY_BENCH_SHOTS");
    const char* every = std::getenv("VANTRY_BENCH_SHOT_EVERY");
    const int shotEvery = std::max(1, every ? std::atoi(every) : 300);
    int frame = 0;
    auto shoot = [&] {
        if (shots && ++frame % shotEvery == 0) {
            render.SaveScreenshot(
                fmt::format("{}/q{}_m{}_f{:05}.png", shots, state.range(0), mission, frame));
        }
    };
    engine::Random::Seed(1);
    const vantry::MissionSelection selected = vantry::SelectMission(mission);
    if (!selected.error.empty() || !engine.Scenes().LoadSceneNow(selected.sceneName)) {
        state.SkipWithError("the mission did not load");
        return;
    }
    engine.GetSystem<engine::InputSystem>()->AddSource<vantry::bot::MissionBot>(1u);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        engine.Step(kFrame);
        shoot();
    }
    gl.Finish();

    std::vector<double> frames;
    int mostCalls = 0, mostUiCalls = 0;
    double calls = 0.0, uiCalls = 0.0, cpu = 0.0;
    for (auto _ : state) {
        const double cpuStart = ProcessCpuMs();
        const auto start = std::chrono::steady_clock::now();
        engine.Step(kFrame);
        gl.Finish();
        cpu += ProcessCpuMs() - cpuStart;
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        const int c = render.LastFrameStats().drawCalls;
        const int u = ui.LastStats().drawCalls;
        mostCalls = std::max(mostCalls, c);
        mostUiCalls = std::max(mostUiCalls, u);
        calls += c;
        uiCalls += u;
        state.PauseTiming();
        shoot();
        state.ResumeTiming();
    }
    const double n = std::max<double>(1.0, static_cast<double>(frames.size()));
    state.counters["p50_ms"] = Percentile(frames, 0.5);
    state.counters["p99_ms"] = Percentile(frames, 0.99);
    state.counters["cpu_ms"] = cpu / n;
    state.counters["draw_calls_max"] = mostCalls;
    state.counters["draw_calls_mean"] = calls / n;
    state.counters["ui_draw_calls_max"] = mostUiCalls;
    state.counters["ui_draw_calls_mean"] = uiCalls / n;
    state.SetLabel(std::string(render.Quality().name) + ", " + game.Window().GlVersion());
}
BENCHMARK(BM_CityFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(900)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

}  // namespace vantry
