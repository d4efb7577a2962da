/*
 * Keeps the shared list of tweens and steps it once per AfterUpdate. Finished tweens stay in the
 * list until the sweep that closes the step, so indices hold while callbacks add tweens or kill
 * others. KillAll ends tweens but leaves their removal to that sweep.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenCore.h"

namespace engine {

TweenSystem& TweenSystem::Get() {
    return Engine::Current().RequireSystem<TweenSystem>("tween system");
}

void TweenSystem::Add(std::shared_ptr<detail::TweenCore> tween) {
    tweens_.push_back(std::move(tween));
}

void TweenSystem::AfterUpdate(float deltaTime) {
    const float realDelta = Time::UnscaledDeltaTime();
    // Taken before the loop, so tweens that callbacks append are not reached in this step.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy: callbacks may start tweens and grow the list.
        std::shared_ptr<detail::TweenCore> tween = tweens_[i];
        if (tween->IsFinished()) continue;
        if (!tween->guard) {
            // Ends without a setter call or completion callback, since the guarded object is gone.
            tween->Kill(false);
            continue;
        }
        try {
            tween->Advance(tween->ignoreTimeScale ? realDelta : deltaTime);
        } catch (const std::exception& e) {
            Log::Error("a tween on '{}' failed and was ended: {}",
                       tween->guard ? tween->guard->Name() : std::string("a destroyed object"),
                       e.what());
            tween->Kill(false);
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return t->IsFinished(); });
}

void TweenSystem::KillAll(const Object& guard, bool complete) {
    // Completion callbacks may start new tweens on the same guard; those live on.
    std::vector<std::shared_ptr<detail::TweenCore>> matching;
    // Gathered first, because a push_back from a callback would invalidate the iterators of a loop
    // over tweens_.
    for (const auto& t : tweens_) {
        if (t->guard.Get() == &guard) matching.push_back(t);
    }
    for (const auto& t : matching)
        t->Kill(complete);
}

std::size_t TweenSystem::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                                  [](const auto& t) { return !t->IsFinished(); }));
}

}  // namespace engine
