#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

// What a loop after the first one does: start again from the start value, or run back.
enum class LoopType { Restart, Yoyo };

namespace detail {

// One tween's timing, shared by every kind of value; the value itself lives in a subclass.
// Owned by the TweenSystem; Tween handles only point at it.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Scene data of the tween, set through the Tween handle.
    Ref<Object> guard;      // the tween dies silently with this object
    float duration = 0.0f;  // seconds per loop
    float delay = 0.0f;     // seconds before the first loop; read when the tween begins
    int loops = 1;          // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool ignoreTimeScale = false;
    std::function<void()> onComplete;

    // Advances by `seconds` (already chosen scaled or real by the system). Calls the completion
    // callback when the last loop ends.
    void Advance(float seconds);
    // Ends the tween now; with `complete`, it first jumps to its final value and completes.
    void Kill(bool complete);
    bool IsFinished() const { return finished_; }
    bool IsPlaying() const { return !finished_ && guard; }

protected:
    // Takes the start value: when the tween first advances after its delay.
    virtual void Begin() = 0;
    // The value at eased progress `e` of a forward loop (e may leave 0..1 for overshooting eases).
    virtual void SetAt(float e) = 0;
    // The exact start (false) or target (true) value.
    virtual void SetEnd(bool atTarget) = 0;

private:
    void Complete();
    float elapsed_ = 0.0f;  // seconds into the current loop
    float delayLeft_ = 0.0f;
    std::int64_t completedLoops_ = 0;
    bool delayTaken_ = false;
    bool started_ = false;
    bool finished_ = false;
};

// Unclamped, so overshooting eases overshoot the value too.
inline float MixValue(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector3 MixValue(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
inline Color MixValue(const Color& a, const Color& b, float t) {
    return {MixValue(a.r, b.r, t), MixValue(a.g, b.g, t), MixValue(a.b, b.b, t),
            MixValue(a.a, b.a, t)};
}

// A tween of one value read and written through a getter and a setter.
template <class T>
class ValueTween final : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T target{};

protected:
    void Begin() override { start_ = getter(); }
    void SetAt(float e) override { setter(MixValue(start_, target, e)); }
    void SetEnd(bool atTarget) override { setter(atTarget ? target : start_); }

private:
    T start_{};
};

}  // namespace detail
}  // namespace engine
