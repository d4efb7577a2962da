/*
 * Answers clock queries from the current engine's TimeState, so a current Engine must exist before
 * any call. Clocks are summed as doubles and narrowed on return: past 131072 seconds a float moves
 * in steps of 1/64 second, so long runs should compare the double versions.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {
TimeState& State() {
    return Engine::Current().GetTimeState();
}
}  // namespace

float Time::DeltaTime() {
    const TimeState& s = State();
    return s.inFixedStep ? kFixedDeltaTime : s.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::TimeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    // NaN becomes 0 too, as max returns its first argument when the comparison fails.
    State().timeScale = std::max(0.0f, scale);
}
float Time::GameClock() {
    return static_cast<float>(State().gameClock);
}
double Time::TimeAsDouble() {
    return State().gameClock;
}
float Time::RealtimeSinceStartup() {
    return static_cast<float>(State().realtime);
}
double Time::RealtimeAsDouble() {
    return State().realtime;
}
// Subtracted as doubles before narrowing, which keeps short spans exact late in a run.
float Time::TimeSinceSceneLoad() {
    return static_cast<float>(State().gameClock - State().sceneLoadedAt);
}
std::uint64_t Time::FrameCount() {
    return State().frameCount;
}
std::uint64_t Time::FixedStepCount() {
    return State().fixedStepCount;
}
bool Time::InFixedStep() {
    return State().inFixedStep;
}
float Time::FixedStepBlend() {
    // With 0.005 s accumulated and a 0.02 s step this gives 0.25.
    const double blend = State().fixedAccumulator / static_cast<double>(kFixedDeltaTime);
    return static_cast<float>(std::clamp(blend, 0.0, 1.0));
}

}  // namespace engine
