#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/SdlEventPump.h"

namespace vantry::test {

// Reads one virtual button the way game code does: in Update and in FixedUpdate.
class ButtonProbe : public engine::Behaviour {
public:
    using FrameAndStep = std::pair<std::uint64_t, std::uint64_t>;
    std::string button = "Jump";
    std::vector<std::uint64_t> downFrames, upFrames;
    std::vector<FrameAndStep> downSteps, upSteps;

protected:
    void Update() override {
        if (engine::Input::GetButtonDown(button)) downFrames.push_back(engine::Time::FrameCount());
        if (engine::Input::GetButtonUp(button)) upFrames.push_back(engine::Time::FrameCount());
    }
    void FixedUpdate() override {
        if (engine::Input::GetButtonDown(button))
            downSteps.emplace_back(engine::Time::FrameCount(), engine::Time::FixedStepCount());
        if (engine::Input::GetButtonUp(button))
            upSteps.emplace_back(engine::Time::FrameCount(), engine::Time::FixedStepCount());
    }
};

// An engine as a windowed run builds it: the SDL event pump first, then input. Events are fed
// with SDL_PushEvent and arrive at the next frame's start.
class SdlInputTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    SdlInputTest()
        : engine_(std::make_unique<engine::Engine>()),
          pump(engine_->AddSystem<engine::SdlEventPump>()),
          input(engine_->AddSystem<engine::InputSystem>()) {}

    void SetUp() override { ASSERT_TRUE(pump.Ok()) << SDL_GetError(); }

    engine::Engine& GetEngine() { return *engine_; }
    engine::Scene& ActiveScene() { return engine_->Scenes().ActiveScene(); }
    void StepFrames(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i)
            engine_->Step(dt);
    }
    // Ends the engine (and with it the pump) before the test's other members.
    void EndEngine() { engine_.reset(); }

    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void Key(SDL_Scancode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = key;
        Push(e);
    }
    static void FocusLost() {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        Push(e);
    }

private:
    std::unique_ptr<engine::Engine> engine_;

protected:
    engine::SdlEventPump& pump;
    engine::InputSystem& input;
};

}  // namespace vantry::test
