#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace engine {

// The game's log. Lines go to stderr; tests attach a LogCapture to read them.
// Levels follow the tiers of the house style: Info for the story of a run, Warning for bad data
// that has a safe default, Error for what should not happen (the pool's failures, a lost save).
namespace Log {

enum class Level { Debug, Info, Warning, Error };

void Write(Level level, std::string_view message);

template <class... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Lowest level written to stderr (captures see every level).
void SetConsoleLevel(Level level);

}  // namespace Log

struct LogLine {
    Log::Level level;
    std::string text;
};

// Collects every log line written while it lives. Captures nest; each sees all lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // Number of lines at `level` whose text contains `needle`.
    int Count(Log::Level level, std::string_view needle) const;
    bool Contains(std::string_view needle) const;
    void Clear();

private:
    friend void Log::Write(Log::Level, std::string_view);
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
