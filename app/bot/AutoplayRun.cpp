#include "bot/AutoplayRun.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "MissionSelection.h"
#include "bot/MissionBot.h"
#include "bot/MissionWatch.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/GameState.h"
#include "game/levels/LevelData.h"
#include "scenes/boot/GameBoot.h"
#include "world/Player.h"

namespace vantry::bot {
namespace {
// Frames a mission may run beyond its budget while windows and adverts stop the game clock.
constexpr float kPausedAllowanceSeconds = 60.0f;
}  // namespace

std::uint32_t MissionSeed(std::uint32_t seed, int index) {
    // A multiplicative hash spreads neighbouring indexes over the whole range.
    return seed ^ (static_cast<std::uint32_t>(index) * 2654435761u);
}

MissionResult PlayMission(engine::Engine& engine, int index, const AutoplaySettings& settings) {
    MissionResult result;
    result.mission = index;
    const std::uint32_t seed = MissionSeed(settings.seed, index);
    engine::Random::Seed(seed);
    // Whoever leaves a paused scene resumes first: a finished mission leaves its win or loss
    // screen up.
    engine::Time::SetTimeScale(1.0f);
    const MissionSelection selected = SelectMission(index);
    LevelData& levels = *scenes::LoadRunData().levels;
    const Level& level = *levels[index];
    result.name = level.Name();
    result.kind = MissionKindName(level);
    if (!selected.error.empty() || !engine.Scenes().LoadSceneNow(selected.sceneName) ||
        !GameState::instance) {
        engine::Log::Error("autoplay: mission {} '{}' has no game to play", index, result.name);
        return result;
    }

    auto* input = engine.GetSystem<engine::InputSystem>();
    if (!input) input = &engine.AddSystem<engine::InputSystem>();
    MissionBot& bot = input->AddSource<MissionBot>(seed);
    MissionWatch watch(*GameState::instance);
    const int cap = settings.frameCap.value_or(static_cast<int>(
        std::ceil((settings.budgetSeconds + kPausedAllowanceSeconds) / settings.frameTime)));
    while (result.frames < static_cast<std::uint64_t>(cap) && !engine.QuitRequested()) {
        engine.Step(settings.frameTime);
        ++result.frames;
        if (watch.Outcome()) break;
        if (engine::Time::TimeSinceSceneLoad() >= settings.budgetSeconds) break;
    }
    result.outcome = watch.Outcome().value_or(MissionOutcome::Timeout);
    result.seconds = engine::Time::TimeSinceSceneLoad();
    result.score = watch.Score();
    result.coins = watch.Coins();
    result.cars = watch.Cars();
    result.kills = watch.Kills();
    if (GameState::instance && GameState::instance->player) {
        result.health = GameState::instance->player->Health();
    }
    engine::Log::Info("autoplay: mission {} '{}' {} after {:.1f} s ({} frames, {} taps)", index,
                      result.name, OutcomeName(result.outcome), result.seconds, result.frames,
                      bot.ScreenTaps());
    input->RemoveSource(bot);
    return result;
}

AutoplayOptions AutoplayOptionsFrom(const LaunchOptions& options) {
    AutoplayOptions o;
    o.allMissions = options.allMissions;
    o.mission = options.mission.value_or(0);
    o.settings.seed = options.seed.value_or(1u);
    o.settings.budgetSeconds = options.budgetSeconds;
    o.settings.frameCap = options.frames;
    return o;
}

int RunAutoplay(engine::Engine& engine, const AutoplayOptions& options, std::ostream& out) {
    const int count = MissionCount();
    if (count == 0) return 1;
    std::vector<int> missions;
    if (options.allMissions) {
        for (int i = 0; i < count; ++i)
            missions.push_back(i);
    } else {
        if (const MissionSelection s = SelectMission(options.mission); !s.error.empty()) {
            std::fprintf(stderr, "vantry: %s\n", s.error.c_str());
            return 2;
        }
        missions.push_back(options.mission);
    }
    bool allWon = true;
    for (int index : missions) {
        const MissionResult result = PlayMission(engine, index, options.settings);
        out << ToJson(result).dump() << '\n' << std::flush;
        allWon = allWon && result.outcome == MissionOutcome::Won;
    }
    return allWon ? 0 : 1;
}

}  // namespace vantry::bot
