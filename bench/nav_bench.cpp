// Navigation costs on a city the size of the game's: building the mesh, and a crowd frame.
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavSystem.h"
#include "engine/platform/Log.h"

namespace {

using namespace engine;

constexpr float kCitySize = 400.0f;
constexpr int kBlocksPerSide = 18;  // 324 blocks, every eleventh a park: 295 buildings

// A 400 x 400 m grid city: ground, streets between blocks, a kerbed sidewalk slab per block and
// a building on most slabs.
int AddGridCity(Scene& scene) {
    SceneObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<NavMeshSource>().SetBox(Vec3::Zero, {kCitySize, 1, kCitySize});

    std::mt19937 random(7);
    std::uniform_real_distribution<float> height(8.0f, 40.0f);
    const float pitch = kCitySize / kBlocksPerSide;  // 22.2 m: a 16 m block and a 6.2 m street
    int buildings = 0;
    for (int i = 0; i < kBlocksPerSide * kBlocksPerSide; ++i) {
        const Vector3 centre{-kCitySize * 0.5f + pitch * (i % kBlocksPerSide + 0.5f), 0,
                             -kCitySize * 0.5f + pitch * (i / kBlocksPerSide + 0.5f)};
        SceneObject& sidewalk = scene.CreateObject("Sidewalk");
        sidewalk.GetTransform().SetPosition(centre);
        sidewalk.AddComponent<NavMeshSource>().SetBox({0, 0.075f, 0}, {16, 0.15f, 16});
        if (i % 11 == 5) continue;
        const float h = height(random);
        SceneObject& building = scene.CreateObject("Building");
        building.GetTransform().SetPosition(centre + Vector3(0, 0.15f, 0));
        auto& source = building.AddComponent<NavMeshSource>();
        source.area = NavMeshArea::Obstacle;
        source.SetBox({0, h * 0.5f, 0}, {12, h, 12});
        ++buildings;
    }
    return buildings;
}

void BM_BuildCityNavMesh(benchmark::State& state) {
    Log::SetConsoleLevel(Log::Level::Warning);
    auto engine = std::make_unique<Engine>();
    Scene& scene = engine->Scenes().ActiveScene();
    const int buildings = AddGridCity(scene);
    NavMesh& mesh = scene.CreateObject("NavMesh").AddComponent<NavMesh>();
    mesh.settings.cellSize = static_cast<float>(state.range(0)) / 10.0f;
    mesh.settings.tileSize = static_cast<float>(state.range(1));
    mesh.settings.buildThreads = static_cast<int>(state.range(2));
    for (auto _ : state) {
        if (!mesh.BuildNow()) state.SkipWithError("the city's nav mesh did not build");
    }
    state.counters["polygons"] = mesh.PolygonCount();
    state.counters["tiles"] = mesh.TileCount();
    state.counters["buildings"] = buildings;
}
// Cell size in tenths of a metre, tile size in metres (0: one tile), build threads (0: all).
BENCHMARK(BM_BuildCityNavMesh)
    ->ArgNames({"cell_dm", "tile_m", "threads"})
    ->ArgsProduct({{3, 5}, {0, 64, 100}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// A random point on the city's mesh.
Vector3 RandomSpot(const NavMesh& mesh, std::mt19937& random) {
    std::uniform_real_distribution<float> coordinate(-kCitySize * 0.45f, kCitySize * 0.45f);
    NavMeshHit hit;
    for (;;) {
        if (mesh.SamplePosition({coordinate(random), 0, coordinate(random)}, 3.0f, hit)) {
            return hit.position;
        }
    }
}

// One frame of a crowd of agents walking the city, each to a new random spot nearby whenever it
// arrives (the retargeting is part of the measured frame, as in the game).
void BM_CrowdFrame(benchmark::State& state) {
    Log::SetConsoleLevel(Log::Level::Warning);
    auto engine = std::make_unique<Engine>();
    engine->AddSystem<NavSystem>();
    Scene& scene = engine->Scenes().ActiveScene();
    AddGridCity(scene);
    NavMesh& mesh = scene.CreateObject("NavMesh").AddComponent<NavMesh>();
    mesh.settings.cellSize = 0.5f;
    if (!mesh.BuildNow()) state.SkipWithError("the city's nav mesh did not build");

    std::mt19937 random(11);
    std::uniform_real_distribution<float> offset(-30.0f, 30.0f);
    std::vector<NavAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& o = scene.CreateObject("Pedestrian");
        o.GetTransform().SetPosition(RandomSpot(mesh, random));
        NavAgent& agent = o.AddComponent<NavAgent>();
        agent.speed = 3.0f;
        agent.stoppingDistance = 1.0f;
        agents.push_back(&agent);
    }
    auto retarget = [&] {
        for (NavAgent* a : agents) {
            if (!a->PathPending() && (!a->HasPath() || a->RemainingDistance() < 1.5f)) {
                a->SetDestination(a->GetTransform().Position() +
                                  Vector3(offset(random), 0, offset(random)));
            }
        }
    };
    for (int warmUp = 0; warmUp < 30; ++warmUp) {
        retarget();
        engine->Step(1.0f / 60.0f);
    }
    for (auto _ : state) {
        retarget();
        engine->Step(1.0f / 60.0f);
    }
    int walking = 0;
    for (NavAgent* a : agents)
        walking += glm::length(a->Velocity()) > 0.5f ? 1 : 0;
    state.counters["walking"] = walking;
}
BENCHMARK(BM_CrowdFrame)->Arg(60)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
