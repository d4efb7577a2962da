#pragma once

#include <cstdint>

namespace engine {

// The engine's clocks, read through static accessors (the engine running now owns the state).
// All in seconds. "Scaled" time is real time times the global time scale: at scale 0 the game
// clock, physics steps, scaled waits and tweens stand still; real time goes on.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;  // one physics step
    // A frame never advances scaled time by more than this, so a stall does not explode into
    // dozens of physics steps.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Scaled frame time; inside a physics step, the step length (scaled by nothing).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    // Negative values are taken as 0.
    static void SetTimeScale(float scale);

    // The game clock: the sum of scaled frame times.
    static float GameClock();
    static double TimeAsDouble();
    // Real seconds since the engine started (the sum of real frame times).
    static float RealtimeSinceStartup();
    static double RealtimeAsDouble();
    // Game-clock seconds since the active scene was loaded.
    static float TimeSinceSceneLoad();
    // Frames begun since the engine started; the first frame is 1.
    static std::uint64_t FrameCount();
    // Physics steps run since the engine started.
    static std::uint64_t FixedStepCount();
    static bool InFixedStep();
    // How far the clock has gone from the last physics step towards the next one, 0..1: the
    // weight of the last step's pose against the one before when drawing between steps.
    static float FixedStepBlend();
};

struct TimeState {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double gameClock = 0.0;
    double realtime = 0.0;
    double sceneLoadedAt = 0.0;
    double fixedAccumulator = 0.0;
    std::uint64_t frameCount = 0;
    std::uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
