#include "engine/input/ScriptedInput.h"

#include "engine/core/Time.h"

namespace engine {
namespace {
// Real time is a sum of float frame times; without slack an action due at 1 s would wait a
// frame longer after 100 frames of 0.01 s.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void ScriptedInput::AtFrame(std::uint64_t frame, Action action) {
    pending_.push_back(Entry{true, frame, 0.0, std::move(action)});
}

void ScriptedInput::AtTime(double seconds, Action action) {
    pending_.push_back(Entry{false, 0, seconds, std::move(action)});
}

void ScriptedInput::Poll(float realDeltaTime) {
    (void)realDeltaTime;
    const std::uint64_t frame = Time::FrameCount();
    const double now = Time::RealtimeAsDouble();
    std::vector<Entry> waiting;
    for (Entry& e : pending_) {
        const bool due = e.byFrame ? e.frame <= frame : e.seconds <= now + kTimeSlack;
        if (due) {
            Run(e.action);
        } else {
            waiting.push_back(std::move(e));
        }
    }
    pending_.swap(waiting);
}

void ScriptedInput::Run(const Action& action) {
    switch (action.kind) {
        case Action::Kind::Press:
            Press(action.name);
            break;
        case Action::Kind::Release:
            Release(action.name);
            break;
        case Action::Kind::SetAxis:
            SetAxis(action.name, action.value);
            break;
    }
}

}  // namespace engine
