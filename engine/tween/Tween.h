#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Object;
class Transform;
class Graphic;

// A handle to a running tween, and the ways to start one:
//     Tween::ScaleX(hint, 1.1f, 1.0f).SetLoops(5).SetEase(Ease::ElasticOut);
//     Tween::Color(text, Color::Green(), 0.4f).OnComplete([&] { ... });
// A tween animates a value from the value it has when the tween begins (after its delay) to a
// target over `seconds` per loop, in scaled time unless SetIgnoreTimeScale(true): at time scale
// 0 it stands still. It is tied to a guard object (the transform or graphic it animates, or the
// guard given to To) and ends silently, without completing, when that object is destroyed.
// Tweens are advanced by the TweenSystem after Update and the frame's routines. The default ease
// is OutQuad; the default is one loop. Several tweens may animate one object at once (ScaleX
// and ScaleY write only their own axis); for the same value the one advanced last wins.
//
// A handle is a cheap value; copies name the same tween. A handle to a finished, killed or
// unguarded tween is harmless: its setters and Kill do nothing.
class Tween {
public:
    Tween() = default;

    // The local scale of `target`: all axes, one axis.
    static Tween Scale(Transform& target, const Vector3& to, float seconds);
    static Tween Scale(Transform& target, float to, float seconds);
    static Tween ScaleX(Transform& target, float to, float seconds);
    static Tween ScaleY(Transform& target, float to, float seconds);
    static Tween ScaleZ(Transform& target, float to, float seconds);
    // A user-interface graphic's colour, or only its alpha (red, green and blue left as they are).
    static Tween Color(Graphic& target, const engine::Color& to, float seconds);
    static Tween Alpha(Graphic& target, float to, float seconds);
    // Any float, Vector3 or Color read through `getter` and written through `setter`; the tween
    // dies with `guard`, which should own whatever the two reach.
    template <class T>
    static Tween To(Object& guard, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(const T&)>> setter, const T& to,
                    float seconds);

    // Ends every tween guarded by `guard`; with `complete` each first jumps to its end and
    // completes.
    static void KillAll(const Object& guard, bool complete = false);

    // Settings. Loops: 1 plays once, n plays n times, -1 forever (0 counts as 1); with Restart
    // each loop starts again from the start value. The delay counts only before the tween
    // begins.
    Tween SetLoops(int count, LoopType type = LoopType::Restart);
    Tween SetEase(Ease ease);
    Tween SetDelay(float seconds);
    Tween SetIgnoreTimeScale(bool ignore = true);
    // Called once, after the last loop ends (never for a killed tween or a forever loop).
    Tween OnComplete(std::function<void()> callback);

    // Ends the tween; with `complete` it first jumps to its final value and completes.
    void Kill(bool complete = false);
    // Not yet completed, killed, or left without its guard.
    bool IsPlaying() const;
    explicit operator bool() const { return IsPlaying(); }

private:
    explicit Tween(const std::shared_ptr<detail::TweenCore>& core);
    static Tween Start(std::shared_ptr<detail::TweenCore> core, Object& guard, float seconds);
    std::weak_ptr<detail::TweenCore> core_;
};

template <class T>
Tween Tween::To(Object& guard, std::type_identity_t<std::function<T()>> getter,
                std::type_identity_t<std::function<void(const T&)>> setter, const T& to,
                float seconds) {
    static_assert(
        std::is_same_v<T, float> || std::is_same_v<T, Vector3> || std::is_same_v<T, engine::Color>,
        "tweens animate float, Vector3 or Color values");
    auto core = std::make_shared<detail::ValueTween<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->target = to;
    return Start(std::move(core), guard, seconds);
}

}  // namespace engine
