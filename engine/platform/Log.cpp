/*
 * Sends messages at or above the console threshold to stderr, and each message to the captures
 * registered at that moment. One process-wide state holds the capture list, the logger and the
 * threshold, and its mutex guards them all. A capture registers itself when constructed and leaves
 * when destroyed; its own mutex guards only its collected lines.
 */
#include "engine/platform/Log.h"

#include <algorithm>

#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    std::shared_ptr<spdlog::logger> console;
    Log::Level consoleLevel = Log::Level::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

// Call it with the state's mutex held: both the creation on first use and the single-threaded
// (_st) sink count on that lock. The logger lets every level through, so consoleLevel alone
// decides what is printed.
spdlog::logger& Console() {
    LogState& s = State();
    if (!s.console) {
        s.console = spdlog::stderr_color_st("vantry");
        s.console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        s.console->set_level(spdlog::level::trace);
    }
    return *s.console;
}

spdlog::level::level_enum ToSpd(Log::Level level) {
    switch (level) {
        case Log::Level::Debug:
            return spdlog::level::debug;
        case Log::Level::Info:
            return spdlog::level::info;
        case Log::Level::Warning:
            return spdlog::level::warn;
        case Log::Level::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(Level level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The message is passed as an argument, so braces inside it are printed and not parsed as a
    // format.
    if (level >= s.consoleLevel) Console().log(ToSpd(level), "{}", message);
    for (LogCapture* capture : s.captures) {
        // Lock order is state first, then capture; the reverse order elsewhere could deadlock.
        std::lock_guard captureLock(capture->mutex_);
        capture->lines_.push_back({level, std::string(message)});
    }
}

void Log::SetConsoleLevel(Level level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

// Taking the state's mutex waits for a running Write, and no later one can reach this capture's
// lines.
LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    auto& c = State().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

int LogCapture::Count(Log::Level level, std::string_view needle) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(needle) != std::string::npos;
    }));
}

bool LogCapture::Contains(std::string_view needle) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(needle) != std::string::npos; });
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
