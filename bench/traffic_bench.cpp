// The living city, headless: the cost of one game frame with its traffic, beside the floor of
// the physics step and the crowd update for the same bodies and agents, and how the frame grows
// with the number of actors.
//
//   BusyCity   a 5 × 5 block city (300 "Destructible" props), 40 cars driving their loops,
//              60 pedestrians walking theirs, 30 coins and jetpacks lying about (the mission
//              rig's own pick-up spawner), the hero idle at the middle crossing, the two
//              traffic controllers and the pick-up spawner running.
//              frame_ms   one engine frame (1/60 s: 0.83 physics steps on average)
//              physics_ms of it, inside Bullet's stepSimulation
//              nav_ms     of it, inside DetourCrowd's dtCrowd::update
//              floor_ms   physics_ms + nav_ms: what the frame costs at the least
//              ratio      frame_ms / floor_ms
//              rest_ms    frame_ms − floor_ms
//              news, mallocs  heap allocations a frame (C++ and C)
//   BusyCityIdlePool/N  the same with N more cars and N more pedestrians idle in their pools.
//   Scaling/N  an 8 × 8 block city with N actors (40 % cars, 60 % pedestrians), no props and no
//              pick-ups; the same figures, and µs of frame per actor.
// Run with --benchmark_repetitions=5 for the median, min and max of each figure; "load" is the
// machine's load average while it ran. TRAFFIC_BENCH_FRAMES=N measures exactly N frames instead
// of a time's worth: the same frames in every run, for instruction counts under callgrind.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "BenchReport.h"
#include "Services.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/GameMessage.h"
#include "game/levels/LevelCatalogue.h"
#include "scenes/boot/GameBoot.h"
#include "scenes/city/CityMission.h"
#include "scenes/templates/TrafficTemplates.h"
#include "utils/pool/ObjectPoolManager.h"
#include "utils/pool/PoolLibrary.h"
#include "world/ItemController.h"
#include "world/MovingObject.h"
#include "world/PathPointSpawner.h"
#include "world/Point.h"
#include "world/TrafficController.h"

namespace vantry {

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

    LiveCity(int cars, int pedestrians, int blocks, int propsPerBlock, int pickups, int idle = 0) {
        engine::Log::SetConsoleLevel(engine::Log::Level::Warning);
        engine::Random::Seed(99);
        engine = std::make_unique<engine::Engine>();
        vantry::AddServices(*engine, {});
        physics = engine->GetSystem<engine::PhysicsSystem>();
        nav = engine->GetSystem<engine::NavSystem>();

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
        if (idle > 0) AddIdlePools(idle);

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

    // Pools of their own, so the traffic controllers never hand their copies out.
    void AddIdlePools(int idle) {
        auto& nodes = mission.rig.pool->PoolLibrary()->Nodes();
        engine::TemplateRegistry& templates = engine->Templates();
        nodes.push_back(std::make_shared<Hollowbell::PoolLibraryNode>(
            idle, "IdleCar", templates.Find(kCarTemplate)));
        nodes.push_back(std::make_shared<Hollowbell::PoolLibraryNode>(
            idle, "IdlePedestrian", templates.Find(kPedestrianTemplate)));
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

// Measures `Seconds` of frames, or with TRAFFIC_BENCH_FRAMES=N exactly N frames.
template <int Seconds>
void MeasuredFor(benchmark::internal::Benchmark* b) {
    const char* frames = std::getenv("TRAFFIC_BENCH_FRAMES");
    if (const int n = frames ? std::atoi(frames) : 0; n > 0) {
        b->Iterations(n);
    } else {
        b->MinTime(Seconds);
    }
}

// Each iteration is one whole engine frame; the floor is the time that same frame spent inside
// Bullet's step and DetourCrowd's update, read around it, so the floor does exactly the
// libraries' share of the frame's own work and the rest is what the engine and the game add.
void MeasureFrames(benchmark::State& state, LiveCity& city) {
    const engine::LibraryTime& simulation = city.physics->SimulationTime();
    const engine::LibraryTime& crowd = city.nav->CrowdTime();
    double frame = 0.0, physics = 0.0, nav = 0.0;
    std::uint64_t news = 0, mallocs = 0;
    for (auto _ : state) {
        const double physics0 = simulation.seconds, nav0 = crowd.seconds;
        const AllocationTotals a0 = AllocationCount();
        const auto t0 = Clock::now();
        city.engine->Step(kFrame);
        const auto t1 = Clock::now();
        const AllocationTotals a1 = AllocationCount();
        frame += Milliseconds(t1 - t0);
        physics += (simulation.seconds - physics0) * 1000.0;
        nav += (crowd.seconds - nav0) * 1000.0;
        news += a1.news - a0.news;
        mallocs += a1.mallocs - a0.mallocs;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frame / n;
    state.counters["physics_ms"] = physics / n;
    state.counters["nav_ms"] = nav / n;
    state.counters["floor_ms"] = (physics + nav) / n;
    state.counters["ratio"] = frame / (physics + nav);
    // What the frame costs beyond the floor: the game's behaviours and the engine around them.
    state.counters["rest_ms"] = (frame - physics - nav) / n;
    state.counters["news"] = static_cast<double>(news) / n;
    state.counters["mallocs"] = static_cast<double>(mallocs) / n;
    state.counters["live"] = city.Live();
    ReportMachineLoad(state);
}

void BM_BusyCity(benchmark::State& state) {
    LiveCity city(40, 60, 5, 12, 30);
    MeasureFrames(state, city);
    state.counters["props"] = static_cast<double>(city.mission.city.props.size());
    state.counters["pickups"] = city.Pickups();
}
BENCHMARK(BM_BusyCity)
    ->Apply(WithSpread)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(MeasuredFor<3>);

// The busy city with `idle` more cars and as many pedestrians waiting in their pools, never
// handed out: what sits in a pool must cost a frame nothing.
void BM_BusyCityIdlePool(benchmark::State& state) {
    const int idle = static_cast<int>(state.range(0));
    LiveCity city(40, 60, 5, 12, 30, idle);
    MeasureFrames(state, city);
}
BENCHMARK(BM_BusyCityIdlePool)
    ->Apply(WithSpread)
    ->Arg(0)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(MeasuredFor<2>);

void BM_Scaling(benchmark::State& state) {
    const int actors = static_cast<int>(state.range(0));
    const int cars = actors * 2 / 5;
    LiveCity city(cars, actors - cars, 8, 0, 0);
    MeasureFrames(state, city);
    state.counters["us_per_actor"] = state.counters["frame_ms"] * 1000.0 / actors;
}
BENCHMARK(BM_Scaling)
    ->Apply(WithSpread)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(MeasuredFor<2>);

}  // namespace

}  // namespace vantry
