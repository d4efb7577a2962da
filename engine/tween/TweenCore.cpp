/*
 * Turns elapsed frame time into calls on the subclass's value hooks. Advance spends time first on
 * the delay, then on the loops, and goes to Complete once they run out; Kill ends the tween at
 * once. Both call Begin before the first value is written, and finished_ makes later calls do
 * nothing.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>

namespace engine::detail {

void TweenCore::Advance(float seconds) {
    if (finished_) return;
    if (!delayTaken_) {
        delayTaken_ = true;
        delayLeft_ = delay;
    }
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= seconds;
        if (delayLeft_ > 0.0f) return;
        // Time past the delay goes into the first loop: 0.1 s left and a 0.25 s step leave 0.15 s.
        seconds = -delayLeft_;
        delayLeft_ = 0.0f;
    }
    if (!started_) {
        started_ = true;
        Begin();
    } else if (!(seconds > 0.0f)) {
        // Standing still (time scale 0): leave the value alone for whoever else writes it.
        return;
    }
    if (!(duration > 0.0f)) {
        if (loops < 0) {
            SetEnd(true);
            return;
        }
        Complete();
        return;
    }
    elapsed_ += seconds;
    if (elapsed_ >= duration) {
        // One step may end several loops: 2.5 s elapsed at duration 1 counts two and keeps 0.5.
        const double whole = std::floor(static_cast<double>(elapsed_) / duration);
        if (loops >= 0 && static_cast<double>(completedLoops_) + whole >= loops) {
            Complete();
            return;
        }
        completedLoops_ += static_cast<std::int64_t>(whole);
        elapsed_ = std::fmod(elapsed_, duration);
        if (elapsed_ < 0.0f || elapsed_ >= duration) elapsed_ = 0.0f;
    }
    const float t = elapsed_ / duration;
    const bool backwards = loopType == LoopType::Yoyo && completedLoops_ % 2 == 1;
    SetAt(EaseValue(ease, backwards ? 1.0f - t : t));
}

void TweenCore::Kill(bool complete) {
    if (finished_) return;
    if (!complete) {
        finished_ = true;
        return;
    }
    if (!started_) {
        started_ = true;
        Begin();
    }
    Complete();
}

void TweenCore::Complete() {
    // A yoyo that ran an even number of loops ends where it began.
    const bool atTarget = loopType == LoopType::Restart || loops < 0 || loops % 2 == 1;
    // Set before the setter and the callback run, so a Kill from either returns at once.
    finished_ = true;
    SetEnd(atTarget);
    if (onComplete) {
        std::function<void()> callback = std::move(onComplete);
        onComplete = nullptr;
        callback();
    }
}

}  // namespace engine::detail
