// The living city, headless: the cost of one game frame with its traffic, beside the floor of
// the physics step and the crowd update for the same bodies and agents, and how the frame grows
// with the number of actors.
//
//   BusyCity   a 5 × 5 block city (300 "Destructible" props), 40 cars driving their loops,
//              60 pedestrians walking theirs, 30 coins and jetpacks lying about (the mission
//              rig's own pick-up spawner), the hero idle at the middle crossing, the two
//              traffic controllers and the pick-up spawner running.
//              frame_ms  one engine frame (1/60 s: 0.83 physics steps on average)
//              physics_ms one PhysicsSystem::FixedStep of the same world
//              nav_ms    one NavSystem::AfterUpdate (DetourCrowd) of the same agents
//              floor_ms  physics_ms × 50/60 + nav_ms: what the frame costs at the least
//              ratio     frame_ms / floor_ms
//              rest_ms   frame_ms − floor_ms
//   Scaling/N  an 8 × 8 block city with N actors (40 % cars, 60 % pedestrians), no props and no
//              pick-ups; the same figures, and µs of frame per actor.
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/GameMessage.h"
#include "game/levels/LevelCatalogue.h"
#include "scenes/boot/GameBoot.h"
#include "scenes/city/CityMission.h"
#include "scenes/templates/TrafficTemplates.h"
#include "utils/pool/ObjectPoolManager.h"
#include "world/ItemController.h"
#include "world/MovingObject.h"
#include "world/PathPointSpawner.h"
#include "world/Point.h"
#include "world/TrafficController.h"

namespace {

using namespace vantry::scenes;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;
constexpr int kMaxWarmUpFrames = 60 * 120;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct LiveCity {
    std::unique_ptr<engine::Engine> engine;
    CityMission mission;
    engine::PhysicsSystem* physics = nullptr;
    engine::NavSystem* nav = nullptr;

    LiveCity(int cars, int pedestrians, int blocks, int propsPerBlock, int pickups) {
        engine::Log::SetConsoleLevel(engine::Log::Level::Warning);
        engine::Random::Seed(99);
        engine = std::make_unique<engine::Engine>();
        engine->AddSystem<engine::InputSystem>();
        engine->AddSystem<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>());
        physics = &engine->AddSystem<engine::PhysicsSystem>();
        engine->AddSystem<engine::TweenSystem>();
        engine->AddSystem<engine::UiSystem>();
        nav = &engine->AddSystem<engine::NavSystem>();

        LevelCatalogueResult r = LevelCatalogue::FromJson(
            R"({"missions": [{"kind": "LevelScores", "name": "bench", "sceneName": "city",
                "description": ["cars"], "reward": 1, "needScores": 100000000}]})",
            engine->Assets());
        CityMissionOptions options;
        options.rig.data = LoadRunData();
        options.rig.data.levels = r.catalogue;
        options.city.blocksX = blocks;
        options.city.blocksZ = blocks;
        options.city.propsPerBlock = propsPerBlock;
        options.traffic.maxCars = cars;
        options.traffic.maxPedestrians = pedestrians;
        // Everyone stays for the measurement: nothing strays beyond this in a city this size.
        options.traffic.spawnDestroyRadius = 2000.0f;
        options.rig.items.maxCount = pickups;
        options.rig.items.spawnTime = 0.1f;
        options.rig.items.spawnMaxRadius = 100.0f;
        options.rig.items.spawnDestroyRadius = 2000.0f;
        mission = BuildCityMission(engine->Scenes().ActiveScene(), options);

        engine->Step(kFrame);  // pools fill, the mission starts behind its description
        for (int page = 0; page < 8 && mission.rig.message->messageObject->ActiveSelf(); ++page) {
            mission.rig.message->CloseButtonLogic();
            engine->Step(kFrame);
        }
        Populate(*mission.cars, mission.city.roadSpawners, cars, kCarTemplate);
        Populate(*mission.pedestrians, mission.city.sidewalkSpawners, pedestrians,
                 kPedestrianTemplate);
        for (int i = 0; i < kWarmUpFrames; ++i)
            engine->Step(kFrame);
        for (int i = 0; i < kMaxWarmUpFrames && Pickups() < pickups; ++i)
            engine->Step(kFrame);
    }

    int Pickups() const { return static_cast<int>(mission.rig.items->SpawnedObjects().size()); }

    // Puts `count` copies on the loops the way the controller's spawn does, spread evenly, so
    // the measured frames start full instead of waiting a spawn interval per actor.
    void Populate(TrafficController& controller,
                  const std::vector<engine::Ref<PathPointSpawner>>& loops, int count,
                  const char* pool) {
        for (int i = 0; i < count; ++i) {
            const PathPointSpawner& loop = *loops[static_cast<std::size_t>(i) % loops.size()];
            const int perLoop =
                (count + static_cast<int>(loops.size()) - 1) / static_cast<int>(loops.size());
            const int slot = i / static_cast<int>(loops.size());
            const std::size_t pointIndex =
                static_cast<std::size_t>(slot * static_cast<int>(loop.objects.size()) / perLoop);
            engine::Transform& point = *loop.objects[pointIndex];
            engine::SceneObject* copy =
                ObjectPoolManager::Instance()->Acquire(pool, point.Position(), point.Rotation());
            if (!copy) return;
            auto* obj = copy->GetComponent<MovingObject>();
            controller.spawnedObjects.emplace_back(obj);
            if (auto* agent = copy->GetComponent<engine::NavAgent>()) agent->Warp(point.Position());
            obj->controller = &controller;
            obj->target = point.GetComponent<Point>();
        }
    }

    int Live() const {
        return static_cast<int>(mission.cars->spawnedObjects.size() +
                                mission.pedestrians->spawnedObjects.size());
    }
};

// Each iteration runs one frame, then one physics step and one crowd update of the same world on
// their own; the iteration time is the frame's.
void MeasureFrames(benchmark::State& state, LiveCity& city) {
    double frame = 0.0, physics = 0.0, nav = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        city.engine->Step(kFrame);
        const auto t1 = Clock::now();
        city.physics->FixedStep(engine::Time::kFixedDeltaTime);
        const auto t2 = Clock::now();
        city.nav->AfterUpdate(kFrame);
        const auto t3 = Clock::now();
        frame += Milliseconds(t1 - t0);
        physics += Milliseconds(t2 - t1);
        nav += Milliseconds(t3 - t2);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = static_cast<double>(state.iterations());
    const double floor = physics / n * (kFrame / engine::Time::kFixedDeltaTime) + nav / n;
    state.counters["frame_ms"] = frame / n;
    state.counters["physics_ms"] = physics / n;
    state.counters["nav_ms"] = nav / n;
    state.counters["floor_ms"] = floor;
    state.counters["ratio"] = (frame / n) / floor;
    // What the frame costs beyond the floor: the game's behaviours and the engine around them.
    state.counters["rest_ms"] = frame / n - floor;
    state.counters["live"] = city.Live();
}

void BM_BusyCity(benchmark::State& state) {
    LiveCity city(40, 60, 5, 12, 30);
    MeasureFrames(state, city);
    state.counters["props"] = static_cast<double>(city.mission.city.props.size());
    state.counters["pickups"] = city.Pickups();
}
BENCHMARK(BM_BusyCity)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Scaling(benchmark::State& state) {
    const int actors = static_cast<int>(state.range(0));
    const int cars = actors * 2 / 5;
    LiveCity city(cars, actors - cars, 8, 0, 0);
    MeasureFrames(state, city);
    state.counters["us_per_actor"] = state.counters["frame_ms"] * 1000.0 / actors;
}
BENCHMARK(BM_Scaling)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
