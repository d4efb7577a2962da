// Cost per 60 fps frame of the hero and of the procedural animation, ms per frame.
//   Ground            a frame of the flat world alone (the baseline: physics world, input)
//   Hero              + the hero trotting in circles: its locomotion (ground probe, steering),
//                     jetpack and player steps, its simulation and its pig animation
//   HeroAnd100Rigs    + 100 pedestrian rigs of boxes animated by the same driver, walking at
//                     speeds from 0.5 to 3 m/s, a few of them attacking
//   Rigs100Evaluate   the animation of the 100 rigs alone, driven directly (no engine frame)

#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "Services.h"
#include "engine/anim/AnimParams.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ProceduralAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/templates/HeroTemplate.h"
#include "scenes/templates/HumanoidRig.h"
#include "scenes/ui/UiKit.h"
#include "world/Player.h"

namespace vantry {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRigs = 100;

struct World {
    World() : engine(std::make_unique<engine::Engine>()) {
        vantry::AddServices(*engine, {});
        input = &engine->RequireSystem<engine::InputSystem>("input system")
                     .AddSource<engine::ScriptedInput>();
        engine::BuildScope build;
        engine::SceneObject& ground = Scene().CreateObject("Ground");
        ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<engine::BoxCollider>().SetSize({400.0f, 1.0f, 400.0f});
    }
    engine::Scene& Scene() { return engine->Scenes().ActiveScene(); }

    void AddHero() {
        engine::BuildScope build;
        engine::SceneObject& canvas = Scene().CreateObject("HUD");
        vantry::scenes::ui::MakeCanvas(canvas);
        engine::Button& fly =
            vantry::scenes::ui::MakeButton(canvas, "Fly", {1, 0}, {-180, 360}, {200, 200}, "FLY");
        engine::Text& timer =
            vantry::scenes::ui::MakeText(canvas, "Timer", {0.5f, 1}, {0, -140}, {300, 70}, 48);
        engine::SceneObject* hero = engine::Instantiate(
            vantry::scenes::RegisterHeroTemplate(engine->Templates()), nullptr, nullptr, nullptr);
        auto* player = hero->GetComponent<Player>();
        player->jetpackButton = &fly.GetSceneObject();
        player->jetpackTimerText = &timer;
    }

    void AddRigs() {
        look = vantry::scenes::MakeHumanoidLook({0.3f, 0.5f, 0.8f}, {0.2f, 0.2f, 0.25f});
        engine::BuildScope build;
        for (int i = 0; i < kRigs; ++i) {
            engine::SceneObject& person = Scene().CreateObject("Pedestrian");
            person.GetTransform().SetPosition({3.0f * static_cast<float>(i % 10) - 15.0f, 0.0f,
                                               3.0f * static_cast<float>(i / 10) + 5.0f});
            auto& animator = person.AddComponent<engine::Animator>();
            animator.SetFloat(engine::AnimParams::Speed,
                              0.5f + 2.5f * static_cast<float>(i) / static_cast<float>(kRigs));
            animators.push_back(&animator);
            rigs.push_back(&vantry::scenes::BuildHumanoidRig(person, look));
        }
    }

    // One frame; the hero's stick turns slowly so that it trots in circles, and every 20th
    // pedestrian starts an attack once a second.
    void Frame() {
        ++frame;
        const float t = static_cast<float>(frame) * kFrame;
        input->SetAxis("Horizontal", std::sin(0.5f * t));
        input->SetAxis("Vertical", std::cos(0.5f * t));
        if (frame % 60 == 0) {
            for (std::size_t i = 0; i < animators.size(); i += 20) {
                animators[i]->SetInteger(engine::AnimParams::RandAttack,
                                         static_cast<int>(frame / 60 % 4));
                animators[i]->SetTrigger(engine::AnimParams::Attack);
            }
        }
        engine->Step(kFrame);
    }

    std::unique_ptr<engine::Engine> engine;
    engine::ScriptedInput* input = nullptr;
    vantry::scenes::HumanoidLook look;
    std::vector<engine::Animator*> animators;
    std::vector<engine::ProceduralAnimation*> rigs;
    std::uint64_t frame = 0;
};

void Ground(benchmark::State& state) {
    World w;
    for (int i = 0; i < 60; ++i)
        w.Frame();
    for (auto _ : state)
        w.Frame();
}
BENCHMARK(Ground)->Unit(benchmark::kMillisecond);

void Hero(benchmark::State& state) {
    World w;
    w.AddHero();
    for (int i = 0; i < 60; ++i)
        w.Frame();
    for (auto _ : state)
        w.Frame();
}
BENCHMARK(Hero)->Unit(benchmark::kMillisecond);

void HeroAnd100Rigs(benchmark::State& state) {
    World w;
    w.AddHero();
    w.AddRigs();
    for (int i = 0; i < 60; ++i)
        w.Frame();
    for (auto _ : state)
        w.Frame();
}
BENCHMARK(HeroAnd100Rigs)->Unit(benchmark::kMillisecond);

void Rigs100Evaluate(benchmark::State& state) {
    World w;
    w.AddRigs();
    w.Frame();
    for (auto _ : state) {
        for (engine::ProceduralAnimation* rig : w.rigs)
            rig->Evaluate(kFrame);
    }
}
BENCHMARK(Rigs100Evaluate)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace vantry
