/*
 * Steps the engine a given number of times at 1/60 s of game time each, however long a step really
 * takes, and can then save the picture; a request to quit ends the stepping early.
 */
#include "Runs.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"

namespace vantry {
namespace {
// A fixed frame time, so that a run with a seed is exactly repeatable.
constexpr float kFixedFrameTime = 1.0f / 60.0f;
}  // namespace

int RunHeadless(engine::Engine& engine, int frames) {
    for (int i = 0; i < frames && !engine.QuitRequested(); ++i)
        engine.Step(kFixedFrameTime);
    engine::Log::Info("headless run finished after {} frames", engine::Time::FrameCount());
    return 0;
}

int RunScreenshot(engine::Engine& engine, const std::string& file, int frames, StartTime start) {
    for (int i = 0; i < frames && !engine.QuitRequested(); ++i)
        engine.Step(kFixedFrameTime);
    auto* render = engine.GetSystem<engine::RenderSystem>();
    // A missing render system and a failed save both end the run with status 1, and nothing is
    // logged here.
    if (!render || !render->SaveScreenshot(file)) return 1;
    const auto elapsed = std::chrono::duration<double, std::milli>(StartTime::clock::now() - start);
    engine::Log::Info("screenshot of frame {} written to '{}' ({:.0f} ms after start)",
                      engine::Time::FrameCount(), file, elapsed.count());
    return 0;
}

}  // namespace vantry
