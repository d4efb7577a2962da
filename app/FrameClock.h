#pragma once

#include <functional>

namespace vantry {

// Measures the real time between frames for a windowed run. A long stall (the window dragged,
// the machine suspended, a debugger stop) is clamped to kMaximumFrameTime, so the game resumes
// where it was instead of leaping ahead; the engine clamps the scaled frame time further.
class FrameClock {
public:
    static constexpr float kMaximumFrameTime = 0.25f;  // seconds

    // `now` reads seconds from a steady clock; the default is std::chrono::steady_clock.
    explicit FrameClock(std::function<double()> now = {});

    // Seconds since the previous Tick (or since construction), clamped to
    // 0..kMaximumFrameTime.
    float Tick();

private:
    std::function<double()> now_;
    double last_ = 0.0;
};

}  // namespace vantry
