#include "GameLoop.h"

#include <random>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/CreateAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlGameControllerInput.h"
#include "engine/input/SdlKeyboardInput.h"
#include "engine/input/SdlPointerInput.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/platform/SdlEventPump.h"
#include "scenes/SceneCatalog.h"

namespace vantry {
namespace {

// Headless runs step a fixed frame time so that a run with a seed is exactly repeatable.
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

void ApplyPlatformOptions(const LaunchOptions& options) {
    if (!options.assetsDir.empty()) engine::AssetFiles::SetOverrideFolder(options.assetsDir);
    if (!options.dataDir.empty()) engine::Paths::SetDataDirOverride(options.dataDir);
    engine::BuildInfo::SetDevelopmentBuild(options.development);
    // Without --seed every run plays differently; with it a run repeats exactly.
    engine::Random::Seed(options.seed ? *options.seed : std::random_device{}());
    if (!options.language.empty()) engine::Localization::SetLanguage(options.language);
}

// The engine's services, in the order they run each frame. A windowed run reads the devices:
// SDL's events first (keyboard, mouse, touch and pads behind them), then input samples them,
// then sound plays through OpenAL. A headless run touches no device: input comes from scripts
// only and sound is silent but keeps its time.
void AddServices(engine::Engine& engine, bool headless) {
    engine::SdlEventPump* pump = headless ? nullptr : &engine.AddSystem<engine::SdlEventPump>();
    auto& input = engine.AddSystem<engine::InputSystem>();
    if (pump) {
        input.AddSource<engine::SdlKeyboardInput>(*pump);
        input.AddSource<engine::SdlPointerInput>(*pump);
        input.AddSource<engine::SdlGameControllerInput>(*pump);
    }
    engine.AddSystem<engine::AudioSystem>(engine::CreateAudioBackend(headless));
}

int RunHeadless(engine::Engine& engine, int frames) {
    for (int i = 0; i < frames && !engine.QuitRequested(); ++i)
        engine.Step(kHeadlessFrameTime);
    engine::Log::Info("headless run finished after {} frames", engine::Time::FrameCount());
    return 0;
}

}  // namespace

int RunGame(const LaunchOptions& options) {
    ApplyPlatformOptions(options);

    engine::Engine engine;
    AddServices(engine, options.headless);
    scenes::RegisterAll(engine);
    if (!engine.Scenes().LoadSceneNow(scenes::StartSceneName())) return 1;

    int status = 0;
    if (options.headless) {
        status = RunHeadless(engine, *options.frames);
    } else {
        engine::Log::Error("this build has no window yet; run with --headless --frames N");
        status = 1;
    }
    engine.Quit();
    return status;
}

}  // namespace vantry
