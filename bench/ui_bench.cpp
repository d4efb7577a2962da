// The user interface's per-frame costs on a busy screen: 30 rows of 10 buttons, each row a
// horizontal layout group, all under one canvas.
#include <benchmark/benchmark.h>

#include "Services.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// Fills the active scene of the engine it is given, so each benchmark calls it once on a fresh
// one. The buttons get no click listeners.
void BuildScreen(Engine& engine) {
    SceneObject& root = engine.Scenes().ActiveScene().CreateObject("Canvas");
    root.AddComponent<Canvas>();
    for (int r = 0; r < 30; ++r) {
        SceneObject& row = root.CreateChild("row");
        auto& rt = row.AddComponent<RectTransform>();
        // Both anchors lie on the parent's top edge, at its left and right ends, so a zero width
        // delta below means as wide as the parent.
        rt.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rt.SetPivot({0.5f, 1.0f});
        rt.SetSizeDelta({0.0f, 24.0f});
        // Rows stack downwards without gaps: row 0 sits at 0, row 1 at -24 and row 29 at -696,
        // ending 720 units below the top.
        rt.SetAnchoredPosition({0.0f, -24.0f * static_cast<float>(r)});
        auto& group = row.AddComponent<HorizontalLayoutGroup>();
        group.childControlWidth = true;
        group.spacing = 4.0f;
        for (int c = 0; c < 10; ++c) {
            SceneObject& cell = row.CreateChild("button");
            cell.AddComponent<RectTransform>();
            cell.AddComponent<Image>();
            cell.AddComponent<Button>();
            SceneObject& label = cell.CreateChild("label");
            label.AddComponent<RectTransform>().FillParent();
            label.AddComponent<Text>().SetText("Buy");
        }
    }
}

void BM_LayoutPass(benchmark::State& state) {
    Engine engine;
    vantry::AddServices(engine, {});
    BuildScreen(engine);
    // Nothing changes between passes, so this times the layout of a screen that stays as it was
    // built.
    for (auto _ : state)
        UiSystem::Get().UpdateLayout();
}
BENCHMARK(BM_LayoutPass);

void BM_TapOnAButton(benchmark::State& state) {
    Engine engine;
    vantry::AddServices(engine, {});
    BuildScreen(engine);
    EventSystem& events = EventSystem::Current();
    for (auto _ : state) {
        events.PointerDown(0, {640.0f, 400.0f});
        // Same pointer and position as the press, so each iteration ends released and the next
        // begins a new tap.
        events.PointerUp(0, {640.0f, 400.0f});
    }
}
BENCHMARK(BM_TapOnAButton);

void BM_FrameWith300ScaleTweens(benchmark::State& state) {
    Engine engine;
    vantry::AddServices(engine, {});
    BuildScreen(engine);
    // The tweens loop because a one-second run would end after about 60 steps, leaving later
    // frames with nothing to animate.
    for (auto* image : UiSystem::Get().DrawList())
        Tween::Scale(image->GetTransform(), 1.1f, 1.0f).SetLoops(-1);
    for (auto _ : state)
        engine.Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWith300ScaleTweens);

}  // namespace
