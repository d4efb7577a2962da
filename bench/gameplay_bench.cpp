// Costs of the gameplay core's hot paths: a pooled hand-out and take-back, and one score report
// through the whole flow (multiplier, combo, total, mission check).
#include <benchmark/benchmark.h>

#include <memory>

#include "Services.h"
#include "ad/IAdNetwork.h"
#include "data/MoneyData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/GameMessage.h"
#include "game/GameState.h"
#include "game/levels/LevelCatalogue.h"
#include "scenes/mission/MissionRig.h"
#include "utils/pool/ObjectPoolManager.h"

namespace vantry {

namespace {

// A component with almost no work of its own, so that the figure reflects the pool rather than
// what it hands out.
class Part : public engine::Behaviour {
public:
    int starts = 0;

protected:
    void Start() override { ++starts; }
};

// Never has an advert ready and ignores requests to show one, which keeps adverts out of the score
// benchmark. The event is returned by reference, so it is usable only while this asset lives.
class SilentNetwork final : public engine::Asset, public IAdNetwork {
public:
    bool IncentivizedLoaded() override { return false; }
    bool InterstitialLoaded() override { return false; }
    engine::Event<>& UserWatchedRewardedVideo() override { return watched; }
    void Init() override {}
    void ShowInterstitial() override {}
    void ShowIncentivized() override {}
    engine::Event<> watched;
};

// Each pass gives back the object it took, so the loop has at most one out at a time.
void BM_PoolAcquireRelease(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    engine::Engine engine;
    engine::ObjectTemplate prefab =
        engine.Templates().Register("Thing", [](engine::SceneObject& root) {
            // Five parts here and five on the child make up the 10 components and 2 objects named
            // in the label; change them together.
            for (int i = 0; i < 5; ++i)
                root.AddComponent<Part>();
            engine::SceneObject& child = root.CreateChild("child");
            for (int i = 0; i < 5; ++i)
                child.AddComponent<Part>();
        });
    ObjectPoolManager* manager = nullptr;
    {
        // The scope closes at the end of this block, before the first step, when the manager
        // already has its library and its pooling rule.
        engine::BuildScope build;
        engine::SceneObject& o =
            engine.Scenes().ActiveScene().CreateObject(ObjectPoolManager::kObjectName);
        manager = &o.AddComponent<ObjectPoolManager>();
        auto library = std::make_shared<Hollowbell::PoolLibrary>();
        library->Nodes().push_back(
            std::make_shared<Hollowbell::PoolLibraryNode>(4, "Thing", prefab));
        manager->SetPoolLibrary(library);
        manager->SetEnforcePooling(true);
    }
    // One frame ahead of the loop keeps first-frame work out of the measured time.
    engine.Step(1.0f / 60.0f);
    const engine::Vector3 at{1.0f, 0.0f, 2.0f};
    for (auto _ : state) {
        engine::SceneObject* o = manager->Acquire("Thing", at, engine::QuatIdentity());
        manager->Release(*o);
        benchmark::DoNotOptimize(o);
    }
    state.SetLabel("10 components, 2 objects");
}
BENCHMARK(BM_PoolAcquireRelease);

void BM_AddScoresFullFlow(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    engine::Engine engine;
    vantry::AddServices(engine, {});
    // The goal of 2000000000 still fits a 32-bit int and lies well above the 1000000000 at which
    // the loop resets the total.
    LevelCatalogueResult catalogue = LevelCatalogue::FromJson(
        R"({"missions": [{"kind": "LevelScores", "name": "m", "sceneName": "t",
             "description": ["p"], "reward": 1, "needScores": 2000000000}]})",
        engine.Assets());
    vantry::scenes::MissionRigOptions options;
    options.data = vantry::scenes::LoadRunData();
    // The one-mission catalogue must replace the loaded levels before the rig is built from these
    // options.
    options.data.levels = catalogue.catalogue;
    options.adNetwork = &engine.Assets().Create<SilentNetwork>("ads");
    vantry::scenes::MissionRig rig =
        vantry::scenes::BuildMissionRig(engine.Scenes().ActiveScene(), options);
    engine.Step(1.0f / 60.0f);
    GameState& game = *rig.state;
    for (auto _ : state) {
        game.AddScores(5);
        // Keeps the total far from int overflow however many iterations the library chooses: at 5
        // points a call, before any multiplier, a reset comes after about 200 million passes.
        if (game.Scores() > 1000000000) game.SetScores(0);
    }
    state.SetLabel("multiplier, combo, total, mission, display");
}
BENCHMARK(BM_AddScoresFullFlow);

}  // namespace

}  // namespace vantry
