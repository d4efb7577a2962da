#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "Services.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Paths.h"
#include "support/TestFiles.h"

namespace vantry::test {

// A fresh engine per test, stepped with a fixed frame time, in an empty active scene, with its
// own empty data folder (save file and settings) and the default language. It has the systems
// of a headless run, made as the game makes them (AddServices): input with no devices (feed it
// with a ScriptedInput), physics, navigation, null audio, the on-screen advertising SDK (every
// load fills; GetEngine().ReplaceSystem<engine::AdSdk, ScriptedAdSdk>() stands a scripted one
// in its place), the user interface, tweens and the host page's mailbox; no renderer.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    EngineTest() : engine_(std::make_unique<engine::Engine>()) {
        engine::Paths::SetDataDirOverride(dataDir_.Path());
        engine::Localization::ResetForTests();
        AddServices(*engine_, {});
        input_ = &engine_->RequireSystem<engine::InputSystem>("input system");
        nullAudio_ = &dynamic_cast<engine::NullAudioBackend&>(
            engine_->RequireSystem<engine::AudioSystem>("audio system").Backend());
    }
    ~EngineTest() override {
        engine_.reset();
        engine::Paths::SetDataDirOverride({});
    }

    const TempDir& DataDir() const { return dataDir_; }

    engine::Engine& GetEngine() { return *engine_; }
    engine::InputSystem& InputService() { return *input_; }
    engine::NullAudioBackend& NullAudio() { return *nullAudio_; }
    engine::Scene& ActiveScene() { return engine_->Scenes().ActiveScene(); }

    void StepFrames(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i)
            engine_->Step(dt);
    }
    // Steps until `condition` holds, at most `maxFrames`; returns whether it held.
    template <class Fn>
    bool StepUntil(Fn&& condition, int maxFrames, float dt = kFrame) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            engine_->Step(dt);
        }
        return condition();
    }

private:
    TempDir dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    engine::InputSystem* input_ = nullptr;
    engine::NullAudioBackend* nullAudio_ = nullptr;
};

}  // namespace vantry::test
