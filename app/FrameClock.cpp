/*
 * Turns successive readings of a clock into clamped frame times.
 */
#include "FrameClock.h"

#include <algorithm>
#include <chrono>

namespace vantry {

FrameClock::FrameClock(std::function<double()> now) : now_(std::move(now)) {
    if (!now_) {
        now_ = [] {
            using namespace std::chrono;
            return duration<double>(steady_clock::now().time_since_epoch()).count();
        };
    }
    // Read once `now_` is certain to be set; the first Tick measures from here.
    last_ = now_();
}

float FrameClock::Tick() {
    const double now = now_();
    const double elapsed = now - last_;
    last_ = now;
    // A 3 s stall gives 0.25.
    return static_cast<float>(std::clamp(elapsed, 0.0, static_cast<double>(kMaximumFrameTime)));
}

}  // namespace vantry
