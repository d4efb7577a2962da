/*
 * Starts tweens by pairing a getter and a setter with a target value, and adjusts or ends them
 * through a handle. Start passes the shared core to the TweenSystem and keeps a weak reference in
 * the handle, so holding a handle does not keep a tween alive. Each setting locks that reference,
 * does nothing when the core is gone, and returns a copy of the handle so calls can be chained.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
Tween ScaleAxis(Transform& target, int axis, float to, float seconds) {
    return Tween::To<float>(
        target, [&target, axis] { return target.LocalScale()[axis]; },
        [&target, axis](const float& v) {
            // The whole scale is read again on each write, so the other axes keep what other
            // tweens gave them: with axis 1 and v = 2, (3, 1, 1) becomes (3, 2, 1).
            Vector3 s = target.LocalScale();
            s[axis] = v;
            target.SetLocalScale(s);
        },
        to, seconds);
}
}  // namespace

Tween::Tween(const std::shared_ptr<detail::TweenCore>& core) : core_(core) {}

Tween Tween::Start(std::shared_ptr<detail::TweenCore> core, Object& guard, float seconds) {
    core->guard = &guard;
    core->duration = seconds;
    // The handle must be made before the core is moved into the system, because the move leaves
    // `core` null.
    Tween handle(core);
    TweenSystem::Get().Add(std::move(core));
    return handle;
}

Tween Tween::Scale(Transform& target, const Vector3& to, float seconds) {
    // The guard is the transform itself; the getter and setter never outlive it.
    return To<Vector3>(
        target, [&target] { return target.LocalScale(); },
        [&target](const Vector3& v) { target.SetLocalScale(v); }, to, seconds);
}

Tween Tween::Scale(Transform& target, float to, float seconds) {
    return Scale(target, Vector3(to), seconds);
}

Tween Tween::ScaleX(Transform& target, float to, float seconds) {
    return ScaleAxis(target, 0, to, seconds);
}
Tween Tween::ScaleY(Transform& target, float to, float seconds) {
    return ScaleAxis(target, 1, to, seconds);
}
Tween Tween::ScaleZ(Transform& target, float to, float seconds) {
    return ScaleAxis(target, 2, to, seconds);
}

// Writes all four channels, alpha included, so it competes with an Alpha tween on the same
// graphic.
Tween Tween::Color(Graphic& target, const engine::Color& to, float seconds) {
    return To<engine::Color>(
        target, [&target] { return target.color; },
        [&target](const engine::Color& c) { target.color = c; }, to, seconds);
}

Tween Tween::Alpha(Graphic& target, float to, float seconds) {
    return To<float>(
        target, [&target] { return target.color.a; },
        [&target](const float& a) { target.color.a = a; }, to, seconds);
}

void Tween::KillAll(const Object& guard, bool complete) {
    TweenSystem::Get().KillAll(guard, complete);
}

Tween Tween::SetLoops(int count, LoopType type) {
    if (auto core = core_.lock()) {
        // Any negative count becomes -1 and 0 becomes 1: -3 gives -1, 5 stays 5.
        core->loops = count < 0 ? -1 : std::max(count, 1);
        core->loopType = type;
    }
    return *this;
}

Tween Tween::SetEase(Ease ease) {
    if (auto core = core_.lock()) core->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) {
    if (auto core = core_.lock()) core->delay = seconds;
    return *this;
}

Tween Tween::SetIgnoreTimeScale(bool ignore) {
    if (auto core = core_.lock()) core->ignoreTimeScale = ignore;
    return *this;
}

// A second call replaces the earlier callback.
Tween Tween::OnComplete(std::function<void()> callback) {
    if (auto core = core_.lock()) core->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // The core can outlive its guard for a while. Completing it then would run a setter on a
    // destroyed object, so the guard is tested as well.
    if (auto core = core_.lock(); core && core->guard) core->Kill(complete);
}

bool Tween::IsPlaying() const {
    auto core = core_.lock();
    return core && core->IsPlaying();
}

}  // namespace engine
