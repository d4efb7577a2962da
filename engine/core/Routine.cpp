/*
 * Runs coroutines for behaviours, with one RoutineEntry per started routine. Start runs the
 * coroutine at once up to its first wait, where WaitAwaiter writes into the entry what it waits
 * for; RunFrameStep and RunFixedStep later resume the entries whose wait is over. A nested routine
 * shares the entry of the routine that awaits it, and `current` names the one to resume. Ended
 * entries are marked done and stay listed until the outermost step compacts the list.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// The child takes over the parent's entry, so the scheduler resumes the child, not the parent,
// when a wait ends. Returning its handle starts it within the same resume.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    auto& childPromise = child.promise();
    childPromise.entry = parent.promise().entry;
    childPromise.continuation = parent;
    if (childPromise.entry) childPromise.entry->current = child;
    return child;
}

// Runs in the awaiting routine, so the child's error surfaces at the co_await and can be caught
// there. Uncaught, it climbs to the root, where Resume logs it.
void Routine::NestedAwaiter::await_resume() const {
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

// An ended nested routine passes control straight to its parent. A root returns to Resume instead;
// its frame stays suspended here, so the exception in its promise can be read before Finish
// destroys it.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        return p.continuation;
    }
    if (p.entry) p.entry->done = true;
    return std::noop_coroutine();
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds w) {
    // The deadline is fixed when the wait begins: at game clock 10.0, a wait of 0.5 ends in the
    // first later frame whose clock is at least 10.5.
    return {this, WaitKind::Scaled, Time::TimeAsDouble() + static_cast<double>(w.seconds), {}};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
    return {this, WaitKind::Real, Time::RealtimeAsDouble() + static_cast<double>(w.seconds), {}};
}

void Routine::promise_type::WaitAwaiter::await_suspend(Handle h) noexcept {
    detail::RoutineEntry* e = promise->entry;
    if (!e) return;
    e->current = h;
    e->wait = kind;
    e->until = value;
    e->condition = std::move(condition);
    e->sinceFrame = Time::FrameCount();
    e->sinceStep = Time::FixedStepCount();
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (e->root) e->root.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    if (!routine.handle_) return {};
    if (!owner.IsActiveAndEnabled()) {
        Log::Warning("routine not started: '{}' is not active and enabled", owner.Name());
        return {};
    }
    auto entry = std::make_unique<detail::RoutineEntry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    // Taking the handle out of `routine` keeps its destructor from destroying the frame when this
    // call ends.
    entry->root = std::exchange(routine.handle_, {});
    entry->current = entry->root;
    entry->root.promise().entry = entry.get();
    detail::RoutineEntry& e = *entry;
    entries_.push_back(std::move(entry));
    ++owner.routineCount_;
    RoutineHandle handle(e.id);
    // The routine may start others and so reallocate `entries_`, but `e` is on the heap and stays
    // put. The raised depth holds off Compact, so `e` can still be read afterwards.
    ++depth_;
    Resume(e);
    --depth_;
    return e.done || e.cancelled ? RoutineHandle{} : handle;
}

void RoutineScheduler::Resume(detail::RoutineEntry& e) {
    // Cleared first, because the coroutine writes its next wait into the entry before resume()
    // returns.
    e.wait = WaitKind::None;
    e.condition = nullptr;
    e.running = true;
    e.current.resume();
    e.running = false;
    if (e.done) {
        if (auto ex = e.root.promise().exception) {
            try {
                std::rethrow_exception(ex);
            } catch (const std::exception& error) {
                Log::Error("routine of '{}' ended with an error: {}",
                           e.owner ? e.owner->Name() : std::string("?"), error.what());
            } catch (...) {
                Log::Error("routine of '{}' ended with an unknown error",
                           e.owner ? e.owner->Name() : std::string("?"));
            }
        }
        Finish(e);
    } else if (e.cancelled) {
        Finish(e);
    }
}

void RoutineScheduler::Finish(detail::RoutineEntry& e) {
    if (e.root) {
        // Destroying the root frame also destroys the nested Routine objects it holds, and with
        // them their frames.
        e.root.destroy();
        e.root = {};
        e.current = {};
    }
    if (e.owner) {
        --e.owner->routineCount_;
        e.owner = nullptr;
    }
    e.done = true;
}

void RoutineScheduler::Stop(Behaviour& owner, RoutineHandle handle) {
    if (!handle) return;
    // Entries are appended with rising ids and compaction keeps their order.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), handle.id_,
                               [](const auto& e, std::uint64_t id) { return e->id < id; });
    if (it == entries_.end() || (*it)->id != handle.id_) return;
    detail::RoutineEntry& e = **it;
    if (e.owner != &owner || e.done) return;
    e.cancelled = true;
    // A routine stopped from within its own run is still executing, so its frame must not be
    // destroyed yet; Resume finishes it once it suspends.
    if (!e.running) Finish(e);
}

void RoutineScheduler::StopAll(Behaviour& owner) {
    if (owner.routineCount_ == 0) return;
    for (auto& e : entries_) {
        if (e->owner == &owner && !e->done) {
            e->cancelled = true;
            if (!e->running) Finish(*e);
        }
    }
}

void RoutineScheduler::RunFrameStep() {
    ++depth_;
    const std::uint64_t frame = Time::FrameCount();
    const double now = Time::TimeAsDouble();
    const double real = Time::RealtimeAsDouble();
    // Routines started during this step first run inside Start(); they wait for a later frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineEntry& e = *entries_[i];
        // A wait begun in frame 7 has sinceFrame 7 and is first looked at in frame 8.
        if (e.done || e.cancelled || e.running || e.sinceFrame >= frame) continue;
        bool ready = false;
        switch (e.wait) {
            case WaitKind::Frame:
                ready = true;
                break;
            case WaitKind::Scaled:
                ready = now >= e.until;
                break;
            case WaitKind::Real:
                ready = real >= e.until;
                break;
            case WaitKind::Condition:
                ready = !e.condition || e.condition();
                break;
            case WaitKind::FixedStep:
            case WaitKind::None:
                break;
        }
        // The predicate may itself have stopped this routine, so both flags are checked again.
        if (ready && !e.done && !e.cancelled) Resume(e);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::RunFixedStep() {
    ++depth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineEntry& e = *entries_[i];
        if (e.done || e.cancelled || e.running || e.wait != WaitKind::FixedStep) continue;
        // A wait begun at step count 12 goes on once the count is 13 or more.
        if (e.sinceStep >= Time::FixedStepCount()) continue;
        Resume(e);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](const std::unique_ptr<detail::RoutineEntry>& e) { return e->done; });
}

std::size_t RoutineScheduler::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->done; }));
}

}  // namespace engine
