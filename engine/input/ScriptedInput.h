#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

// An input source driven by code: direct calls for tests and bots, and a timeline of actions by
// frame number or by real time for scripted runs and replays. Timeline actions run at the input
// of their frame, in the order they were scheduled, so a press and a release due in the same
// frame are seen as one down and one up.
class ScriptedInput final : public InputSource {
public:
    struct Action {
        enum class Kind { Press, Release, SetAxis };
        Kind kind = Kind::Press;
        std::string name;
        float value = 0.0f;  // SetAxis only
    };
    static Action PressButton(std::string button) {
        return {Action::Kind::Press, std::move(button)};
    }
    static Action ReleaseButton(std::string button) {
        return {Action::Kind::Release, std::move(button)};
    }
    static Action MoveAxis(std::string axis, float value) {
        return {Action::Kind::SetAxis, std::move(axis), value};
    }

    using InputSource::Press;
    using InputSource::Release;
    using InputSource::ReleaseAll;
    using InputSource::SetAxis;

    // At the input of frame `frame` (Time::FrameCount(); the first frame is 1). A frame that has
    // already begun runs it at the next frame.
    void AtFrame(std::uint64_t frame, Action action);
    // At the input of the first frame whose real time since start-up is at least `seconds`. Real
    // time, so a script goes on while the game is paused.
    void AtTime(double seconds, Action action);
    // Every scheduled action has run.
    bool Finished() const { return pending_.empty(); }

    void Poll(float realDeltaTime) override;

private:
    struct Entry {
        bool byFrame = true;
        std::uint64_t frame = 0;
        double seconds = 0.0;
        Action action;
    };
    void Run(const Action& action);

    std::vector<Entry> pending_;  // in scheduling order
};

}  // namespace engine
