#include "bot/AutoplayRun.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "GameStart.h"
#include "MissionSelection.h"
#include "bot/MissionBot.h"
#include "bot/MissionWatch.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "game/GameState.h"
#include "game/levels/LevelData.h"
#include "scenes/SceneCatalog.h"
#include "scenes/boot/GameBoot.h"
#include "world/Player.h"

namespace vantry::bot {
namespace {

// Frames a mission may run beyond its budget while windows and adverts stop the game clock.
constexpr float kPausedAllowanceSeconds = 60.0f;
// Frames the bot may take to get into a mission from the menu or from the last one's win
// screen: the menu's screens, the consent dialog, the scene's load.
constexpr int kWalkFrames = 60 * 60;

LevelData& Levels() {
    return *scenes::LoadRunData().levels;
}

MissionResult Unplayed(int index) {
    MissionResult result;
    result.mission = index;
    const Level& level = *Levels()[index];
    result.name = level.Name();
    result.kind = MissionKindName(level);
    return result;
}

// One run of the bot on the running game, which shows the menu when the run starts.
class Autoplay {
public:
    Autoplay(engine::Engine& engine, const AutoplaySettings& settings)
        : engine_(engine),
          settings_(settings),
          input_(Input(engine)),
          bot_(input_.AddSource<MissionBot>(settings.seed)) {}
    ~Autoplay() { input_.RemoveSource(bot_); }
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Walks to mission `index` and plays it to its end, the budget or the frame cap. Nothing
    // when the bot could not get into it (logged; Locked() says whether it is not opened yet).
    std::optional<MissionResult> Play(int index) {
        GameState* state = Reach(index);
        if (!state) return std::nullopt;
        MissionResult result = Unplayed(index);
        MissionWatch watch(*state);
        const int cap = settings_.frameCap.value_or(static_cast<int>(
            std::ceil((settings_.budgetSeconds + kPausedAllowanceSeconds) / settings_.frameTime)));
        while (result.frames < static_cast<std::uint64_t>(cap) && !engine_.QuitRequested()) {
            engine_.Step(settings_.frameTime);
            ++result.frames;
            if (watch.Outcome()) break;
            if (engine::Time::TimeSinceSceneLoad() >= settings_.budgetSeconds) break;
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
                          bot_.ScreenTaps());
        // Where to from the end screen: the next mission is aimed at by the next Play.
        bot_.Aim(-1);
        return result;
    }

    // From a win or loss screen back to the menu, with its Menu button.
    void ReturnToMenu() {
        bot_.Aim(-1);
        for (int f = 0; f < kWalkFrames && !engine_.QuitRequested() && !bot_.InMenu(); ++f)
            engine_.Step(settings_.frameTime);
        if (!bot_.InMenu()) engine::Log::Warning("autoplay: the bot did not get back to the menu");
    }

    bool Locked() const { return locked_; }

private:
    static engine::InputSystem& Input(engine::Engine& engine) {
        return engine.RequireSystem<engine::InputSystem>("input system");
    }

    // Steps until a new game state plays mission `index`.
    GameState* Reach(int index) {
        bot_.Aim(index);
        for (int f = 0;; ++f) {
            GameState* state = GameState::instance.Get();
            if (state && state != last_.Get()) {
                last_ = state;
                const int opened = Levels().CurrentLevelIndex();
                if (opened == index) return state;
                engine::Log::Error("autoplay: the game opened mission {} on the way to mission {}",
                                   opened, index);
                return nullptr;
            }
            if (bot_.AimIsLocked()) {
                locked_ = true;
                engine::Log::Info("autoplay: mission {} is not opened in this save", index);
                return nullptr;
            }
            if (f >= kWalkFrames || engine_.QuitRequested()) {
                engine::Log::Error("autoplay: the bot found no way into mission {} in {} frames",
                                   index, f);
                return nullptr;
            }
            engine_.Step(settings_.frameTime);
        }
    }

    engine::Engine& engine_;
    AutoplaySettings settings_;
    engine::InputSystem& input_;
    MissionBot& bot_;
    engine::Ref<GameState> last_;
    bool locked_ = false;
};

bool EndsOnAScreen(MissionOutcome outcome) {
    return outcome != MissionOutcome::Timeout;
}

}  // namespace

AutoplayOptions AutoplayOptionsFrom(const LaunchOptions& options) {
    AutoplayOptions o;
    if (!options.allMissions) o.missions = {options.mission.value_or(0)};
    o.settings.seed = options.seed.value_or(1u);
    o.settings.budgetSeconds = options.budgetSeconds;
    o.settings.frameCap = options.frames;
    return o;
}

int RunAutoplay(engine::Engine& engine, const AutoplayOptions& options, std::ostream& out) {
    const int count = MissionCount();
    if (count == 0) return 1;
    std::vector<int> missions = options.missions;
    if (missions.empty()) {
        for (int i = 0; i < count; ++i)
            missions.push_back(i);
    }
    for (int index : missions) {
        if (const std::string error = MissionIndexError(index); !error.empty()) {
            std::fprintf(stderr, "vantry: %s\n", error.c_str());
            return 2;
        }
    }
    ApplyStoredSettings();
    if (!engine.Scenes().LoadSceneNow(scenes::StartSceneName())) return 1;

    Autoplay run(engine, options.settings);
    for (int index : missions) {
        const std::optional<MissionResult> result = run.Play(index);
        if (!result) {
            if (run.Locked()) {
                std::fprintf(stderr,
                             "vantry: mission %d is not opened yet in this save (winning the "
                             "mission before it opens it; a new game with --dev has every "
                             "mission open)\n",
                             index);
            }
            return 1;
        }
        out << ToJson(*result).dump() << '\n' << std::flush;
        if (result->outcome != MissionOutcome::Won) {
            if (EndsOnAScreen(result->outcome)) run.ReturnToMenu();
            return 1;
        }
    }
    run.ReturnToMenu();
    return 0;
}

MissionResult PlayMission(engine::Engine& engine, int index, const AutoplaySettings& settings) {
    if (!MissionIndexError(index).empty() ||
        !engine.Scenes().LoadSceneNow(scenes::StartSceneName())) {
        engine::Log::Error("autoplay: mission {} cannot be played", index);
        MissionResult none;
        none.mission = index;
        return none;
    }
    Autoplay run(engine, settings);
    const std::optional<MissionResult> result = run.Play(index);
    if (!result) return Unplayed(index);
    if (EndsOnAScreen(result->outcome)) run.ReturnToMenu();
    return *result;
}

}  // namespace vantry::bot
