// How fast the game simulates a whole played mission: the bot plays missions of the shipped
// catalogue headless (fixed 1/60 s frames, seed 1) in a fresh engine and data folder, from the
// menu, as `vantry --headless --autoplay` does. The counter real_s_per_game_min is the real seconds
// one minute of game clock takes (loading the scene and the bot's thinking included).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Services.h"
#include "bot/AutoplayRun.h"
#include "engine/core/Engine.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/levels/LevelData.h"
#include "scenes/SceneCatalog.h"
#include "scenes/boot/GameBoot.h"

namespace vantry {

namespace {

// The first mission of `kind` in the shipped catalogue.
int FirstOfKind(const std::string& kind) {
    LevelData& levels = *vantry::scenes::LoadRunData().levels;
    for (int i = 0; i < levels.Count(); ++i) {
        if (vantry::bot::MissionKindName(*levels[i]) == kind) return i;
    }
    return -1;
}

void BM_BotPlaysMission(benchmark::State& state, const std::string& kind) {
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    std::string folder = (std::filesystem::temp_directory_path() / "vantry-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no scratch folder");
        return;
    }
    double realSeconds = 0.0;
    double gameSeconds = 0.0;
    bool won = true;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Paths::SetDataDirOverride(folder);
        // The bot walks the menu to the mission: a development build opens every mission.
        engine::BuildInfo::SetDevelopmentBuild(true);
        const auto start = std::chrono::steady_clock::now();
        {
            engine::Engine engine;
            vantry::AddServices(engine, {});
            vantry::scenes::RegisterAll(engine);
            const vantry::bot::MissionResult r =
                vantry::bot::PlayMission(engine, FirstOfKind(kind), {});
            gameSeconds += r.seconds;
            won = won && r.outcome == vantry::bot::MissionOutcome::Won;
        }
        realSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    engine::Paths::SetDataDirOverride({});
    std::filesystem::remove_all(folder);
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["real_s_per_game_min"] = realSeconds / (gameSeconds / 60.0);
    state.SetLabel(won ? "won" : "not won");
}

BENCHMARK_CAPTURE(BM_BotPlaysMission, Cars, std::string("LevelCarDestruction"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_BotPlaysMission, Kill, std::string("LevelKill"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_BotPlaysMission, Scores, std::string("LevelScores"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_BotPlaysMission, Fly, std::string("LevelFly"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

}  // namespace vantry
