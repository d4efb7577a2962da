#pragma once

#include <memory>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class Object;
namespace detail {
class TweenCore;
}

// Runs every tween of the engine, after Update and the frame's routines: each by the frame's
// scaled time (nothing at time scale 0), or by real frame time if it ignores the time scale.
// A tween started during this step (by a completion callback) first moves in the next frame.
// A failing getter, setter or callback is logged and ends its tween only.
class TweenSystem final : public System {
public:
    // The running engine's tween system, made with its other systems; without one,
    // std::logic_error (Engine::RequireSystem).
    static TweenSystem& Get();

    void AfterUpdate(float deltaTime) override;

    void Add(std::shared_ptr<detail::TweenCore> tween);
    void KillAll(const Object& guard, bool complete);
    // Tweens not yet finished (a destroyed guard's tween counts until the next step drops it).
    std::size_t ActiveCount() const;

private:
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

}  // namespace engine
