#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using TimePoint = std::chrono::system_clock::time_point;

// A moment as a calendar on the wall shows it: the local date, the time of day to whole seconds
// and how far local time was ahead of UTC then (seconds, negative west of Greenwich).
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
    int utcOffsetSeconds = 0;

    bool operator==(const LocalDateTime&) const = default;
};

// The wall clock, for what is measured in calendar time across runs (the hourly free prize).
// Frame and game time are engine::Time's. Local time follows the TZ of the process.
//
// Text form: ISO 8601 local time with its UTC offset, to whole seconds, e.g.
// "2024-05-01T10:00:00+03:00" — the same in every language and locale, and exact across a change
// of time zone or daylight-saving time, because the offset travels with it.
namespace Clock {

// The current moment, from the system clock or the source set for tests.
TimePoint Now();
// Replaces the system clock (tests). An empty function brings the system clock back.
void SetSource(std::function<TimePoint()> source);
void ResetSource();

// Fractions of a second are dropped (towards the past).
LocalDateTime ToLocal(TimePoint moment);
// The moment a local wall time names. A time that a daylight-saving change skips or repeats
// resolves as the C library's mktime does.
TimePoint FromLocal(int year, int month, int day, int hour, int minute, int second);

// The text form above; fractions of a second are dropped.
std::string Format(TimePoint moment);
// Reads the text form back; "Z" is accepted for +00:00. Anything else — another layout, a day
// that does not exist, stray characters — gives nothing.
std::optional<TimePoint> Parse(std::string_view text);

}  // namespace Clock
}  // namespace engine
