#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// A result made on a thread of its own ahead of its first use, kept under a name until it is
// taken: the start of a run begins work that needs no window (a font's bake, say) while the
// window opens, and the code that needs the result takes it instead of making it again,
// waiting for it if it is not ready. The browser build has no threads: there the work is done
// when it is taken. Start and Take from the main thread; the work itself must touch nothing
// the main thread uses meanwhile.
class WorkAhead {
public:
    // Starts `make` under `key` unless work of that key was started and not taken yet (the
    // handle then stands for nothing). The handle waits for and drops the result if it was
    // never taken, so no work outlives its starter.
    template <class T>
    [[nodiscard]] static WorkAhead Start(std::string_view key, std::function<T()> make) {
#ifdef __EMSCRIPTEN__
        constexpr auto policy = std::launch::deferred;
#else
        constexpr auto policy = std::launch::async;
#endif
        if (Started(key)) return {};
        auto work = std::make_unique<Result<T>>();
        work->future = std::async(policy, std::move(make));
        return Add(std::string(key), std::move(work));
    }
    // The result of the work started under `key`, no longer kept; nullopt when none was started
    // (or it was taken already, or it is of another type).
    template <class T>
    static std::optional<T> Take(std::string_view key) {
        std::unique_ptr<Work> work = Remove(key);
        auto* result = dynamic_cast<Result<T>*>(work.get());
        if (!result) return std::nullopt;
        return result->future.get();
    }

    WorkAhead() = default;
    ~WorkAhead();
    WorkAhead(WorkAhead&& other) noexcept : key_(std::exchange(other.key_, {})) {}
    WorkAhead& operator=(WorkAhead&&) = delete;

    // Started work of any result type (internal).
    struct Work {
        virtual ~Work() = default;
    };

private:
    template <class T>
    struct Result final : Work {
        std::future<T> future;  // an asynchronous one joins its thread when it goes
    };
    explicit WorkAhead(std::string key) : key_(std::move(key)) {}
    static bool Started(std::string_view key);
    static WorkAhead Add(std::string key, std::unique_ptr<Work> work);
    static std::unique_ptr<Work> Remove(std::string_view key);

    std::string key_;
};

}  // namespace engine
