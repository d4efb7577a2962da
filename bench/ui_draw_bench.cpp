// The user interface's drawing cost on a head-up display like a mission's: 30 images and 10
// texts (money, mission line, timer, health bar, score, combo, joystick, buttons, map), laid
// out from a 1920×1080 phone layout on a 1280×720 window, drawn by the OpenGL overlay
// offscreen (Mesa llvmpipe here).
//   BM_UiFrame/0   a frame with no user interface and no camera: the frame's clear and present
//   BM_UiFrame/1   the same frame with the head-up display over it
//   BM_UiFrame/2   the same, its texts shadowed as the mission's are (every glyph drawn twice)
// Both beside the floor of a plain clear and swap of the same window, measured in turn
// (frame_ms, floor_ms, ratio, allocations a frame: see FrameAgainstFloor.h); run with
// --benchmark_repetitions=5 for min / median / max. ui_fill and ui_blended: the screens of
// pixels the interface's triangles cover, and the part of it blended.
//   BM_UiGeometry  the CPU half alone: layout, draw list and triangles, no GL
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchReport.h"
#include "BenchWindow.h"
#include "FrameAgainstFloor.h"
#include "Services.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/draw/UiFonts.h"
#include "engine/ui/draw/UiGeometry.h"
#include "engine/ui/gl/UiGlRenderer.h"

namespace {

using namespace engine;

Image& AddImage(SceneObject& parent, Vector2 anchor, Vector2 offset, Vector2 size, Color color) {
    SceneObject& o = parent.CreateChild("image");
    RectTransform::Require(o).PlaceAt(anchor, offset, size);
    auto& image = o.AddComponent<Image>();
    image.color = color;
    return image;
}

void AddText(SceneObject& parent, Vector2 anchor, Vector2 offset, Vector2 size, int fontSize,
             const std::string& content, bool shadow) {
    SceneObject& o = parent.CreateChild("text");
    RectTransform::Require(o).PlaceAt(anchor, offset, size);
    auto& text = o.AddComponent<Text>();
    text.fontSize = fontSize;
    text.alignment = TextAnchor::MiddleCenter;
    text.SetText(content);
    if (shadow) text.shadowColor = {0.0f, 0.0f, 0.0f, 0.65f};
}

// 30 images (one of them the invisible touch area, which draws nothing) and 10 texts.
void BuildHud(Scene& scene, bool shadows = false) {
    SceneObject& root = scene.CreateObject("HUD");
    auto AddText = [shadows](SceneObject& parent, Vector2 anchor, Vector2 offset, Vector2 size,
                             int fontSize, const std::string& content) {
        ::AddText(parent, anchor, offset, size, fontSize, content, shadows);
    };
    auto& canvas = root.AddComponent<Canvas>();
    canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1920, 1080};
    canvas.matchWidthOrHeight = 0.5f;
    const Color panel{0.1f, 0.1f, 0.15f, 0.6f};
    const Color button{0.95f, 0.75f, 0.2f, 1.0f};
    // Top bar: money, mission line, timer, score.
    AddImage(root, {0, 1}, {20, -20}, {300, 90}, panel);
    AddImage(root, {0, 1}, {30, -30}, {70, 70}, Color::Yellow());
    AddText(root, {0, 1}, {110, -25}, {200, 80}, 48, "12 345");
    AddImage(root, {0.5f, 1}, {-450, -20}, {900, 80}, panel);
    AddText(root, {0.5f, 1}, {-440, -20}, {880, 80}, 44, "Wreck 25 cars: 7 / 25");
    AddImage(root, {1, 1}, {-300, -20}, {280, 90}, panel);
    AddText(root, {1, 1}, {-290, -20}, {260, 90}, 56, "1:45");
    AddText(root, {1, 1}, {-310, -120}, {300, 70}, 48, "98 700");
    // Health bar: frame, back, fill, three notches.
    AddImage(root, {0, 1}, {20, -130}, {460, 50}, panel);
    AddImage(root, {0, 1}, {30, -140}, {440, 30}, {0.3f, 0.0f, 0.0f, 1.0f});
    Image& health = AddImage(root, {0, 1}, {30, -140}, {440, 30}, Color::Red());
    health.type = ImageType::Filled;
    health.fillMethod = FillMethod::Horizontal;
    health.SetFillAmount(0.7f);
    for (int i = 1; i <= 3; ++i)
        AddImage(root, {0, 1}, {30.0f + 110.0f * i, -140}, {4, 30}, panel);
    // Combo panel with a radial timer.
    AddImage(root, {1, 0.5f}, {-320, 140}, {280, 120}, {1.0f, 0.6f, 0.1f, 1.0f});
    AddText(root, {1, 0.5f}, {-310, 200}, {260, 50}, 36, "COMBO");
    AddText(root, {1, 0.5f}, {-310, 140}, {260, 60}, 48, "x4");
    Image& comboTimer = AddImage(root, {1, 0.5f}, {-110, 150}, {60, 60}, Color::White());
    comboTimer.type = ImageType::Filled;
    comboTimer.fillMethod = FillMethod::Radial360;
    comboTimer.SetFillAmount(0.4f);
    // Joystick: touch area (invisible), back, knob.
    AddImage(root, {0, 0}, {0, 0}, {900, 700}, Color::Clear());
    AddImage(root, {0, 0}, {170, 170}, {260, 260}, {1, 1, 1, 0.35f});
    AddImage(root, {0, 0}, {240, 240}, {120, 120}, {1, 1, 1, 0.8f});
    // Attack, jump, fly and speed buttons, each with a rim.
    const Vector2 places[4] = {{-260, 60}, {-500, 60}, {-260, 300}, {-740, 60}};
    const char* labels[4] = {"HIT", "JUMP", "FLY", ">>"};
    for (int i = 0; i < 4; ++i) {
        AddImage(root, {1, 0}, places[i] - Vector2(6), {212, 212}, panel);
        AddImage(root, {1, 0}, places[i], {200, 200}, button);
        if (i < 3) AddText(root, {1, 0}, places[i], {200, 200}, 64, labels[i]);
    }
    // Map button and jetpack count-down.
    AddImage(root, {1, 1}, {-140, -260}, {120, 120}, panel);
    AddImage(root, {1, 1}, {-130, -250}, {100, 100}, {0.3f, 0.7f, 0.9f, 1.0f});
    AddImage(root, {0.5f, 1}, {-150, -140}, {300, 70}, panel);
    AddText(root, {0.5f, 1}, {-150, -140}, {300, 70}, 48, "0:17");
    // Pause button and the mission line's icon.
    AddImage(root, {0, 1}, {80, -220}, {110, 110}, button);
    AddImage(root, {0.5f, 1}, {-440, -30}, {60, 60}, Color::Red());
    // A frame round the screen's edge.
    AddImage(root, {0, 0}, {0, 0}, {1920, 8}, panel);
    AddImage(root, {0, 1}, {0, -8}, {1920, 8}, panel);
}

void BM_UiFrame(benchmark::State& state) {
    std::shared_ptr<Window> window = OpenBenchWindow("ui draw bench");
    if (!window) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    Engine engine;
    vantry::AddServices(engine, {.drawn = true});
    auto backend = std::make_unique<gl::GlRenderBackend>(window);
    gl::GlRenderBackend& glBackend = *backend;
    engine.RequireSystem<RenderSystem>("renderer").SetBackend(std::move(backend));
    gl::UiGlRenderer& ui = gl::UiGlRenderer::Attach(glBackend);
    if (state.range(0) >= 1) BuildHud(engine.Scenes().ActiveScene(), state.range(0) == 2);
    engine.Step(1.0f / 60.0f);  // bakes the fonts, uploads the atlases
    glBackend.Finish();

    MeasureAgainstClearAndSwap(state, *window, [&] {
        engine.Step(1.0f / 60.0f);
        glBackend.Finish();
    });
    state.counters["ui_draw_calls"] = ui.LastStats().drawCalls;
    state.counters["ui_graphics"] = ui.LastStats().graphics;
    state.counters["ui_triangles"] = ui.LastStats().triangles;
    const double screen = window->DrawableWidth() * window->DrawableHeight();
    state.counters["ui_fill"] = ui.LastStats().coveredPixels / screen;
    state.counters["ui_blended"] = ui.LastStats().blendedPixels / screen;
    state.SetLabel(window->GlVersion());
}
BENCHMARK(BM_UiFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Apply(WithSpread)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_UiGeometry(benchmark::State& state) {
    Engine engine;
    vantry::AddServices(engine, {});
    UiSystem& ui = UiSystem::Get();
    ui.SetScreenSize({1280, 720});
    BuildHud(engine.Scenes().ActiveScene());
    UiFonts fonts;
    UiGeometryBuilder builder(fonts);
    UiDrawData data;
    for (auto _ : state) {
        ui.UpdateLayout();
        builder.Build(ui.DrawList(), ui.Textures(), data);
        benchmark::DoNotOptimize(data.vertices.data());
    }
    state.counters["batches"] = static_cast<double>(data.batches.size());
    state.counters["triangles"] = static_cast<double>(data.indices.size() / 3);
}
BENCHMARK(BM_UiGeometry)->Unit(benchmark::kMicrosecond);

}  // namespace
