#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include "engine/core/Coroutine.h"

namespace engine {

class Behaviour;

// What a running routine waits for. A routine `co_await`s one of these:
//   co_await NextFrame{};           resumes in the routine step of the next frame
//   co_await WaitSeconds{s};        scaled: the first frame whose game clock >= start + s
//   co_await WaitRealSeconds{s};    real time: goes on while the game is paused
//   co_await WaitUntil{predicate};  checked in the routine step of every later frame
//   co_await NextFixedStep{};       after the behaviours' FixedUpdate of the next physics step
//   co_await OtherRoutine();        runs it at once, resumes when it ends
struct NextFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct NextFixedStep {};

namespace detail {
struct RoutineEntry;
}

// A C++20 coroutine owned by a Behaviour (see Behaviour::StartRoutine). Move-only; a Routine
// that is never started or awaited is destroyed unrun.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };
    NestedAwaiter operator co_await() && noexcept { return {handle_}; }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

enum class WaitKind : std::uint8_t { None, Frame, Scaled, Real, Condition, FixedStep };

struct Routine::promise_type {
    detail::RoutineEntry* entry = nullptr;
    std::coroutine_handle<> continuation;  // the routine that awaits this one, if nested
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    struct WaitAwaiter {
        promise_type* promise;
        WaitKind kind;
        double value = 0;
        std::function<bool()> condition;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(NextFrame) { return {this, WaitKind::Frame, 0, {}}; }
    WaitAwaiter await_transform(WaitSeconds w);
    WaitAwaiter await_transform(WaitRealSeconds w);
    WaitAwaiter await_transform(WaitUntil w) {
        return {this, WaitKind::Condition, 0, std::move(w.condition)};
    }
    WaitAwaiter await_transform(NextFixedStep) { return {this, WaitKind::FixedStep, 0, {}}; }
    Routine&& await_transform(Routine&& nested) { return std::move(nested); }
};

// Names a started routine. Stopping through a handle whose routine has ended does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit operator bool() const { return id_ != 0; }
    std::uint64_t Id() const { return id_; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

namespace detail {
struct RoutineEntry {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    std::coroutine_handle<Routine::promise_type> root;
    std::coroutine_handle<Routine::promise_type> current;  // innermost suspended coroutine
    WaitKind wait = WaitKind::None;
    std::uint64_t sinceFrame = 0;
    std::uint64_t sinceStep = 0;
    double until = 0;
    std::function<bool()> condition;
    bool running = false;
    bool cancelled = false;
    bool done = false;
};
}  // namespace detail

// Runs the routines of every behaviour. Owned by the Engine.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(Behaviour& owner, RoutineHandle handle);
    void StopAll(Behaviour& owner);

    // The frame's routine step: resumes routines waiting for a frame, a time or a condition.
    void RunFrameStep();
    // Right after FixedUpdate of a physics step.
    void RunFixedStep();

    std::size_t ActiveCount() const;

private:
    void Resume(detail::RoutineEntry& entry);
    void Finish(detail::RoutineEntry& entry);
    void Compact();
    std::vector<std::unique_ptr<detail::RoutineEntry>> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  // nesting of Run*Step, so entries are only compacted from the outside
};

}  // namespace engine
