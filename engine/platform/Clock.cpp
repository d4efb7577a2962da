/*
 * Converts moments to local calendar time and to text, and back, with the C library's time
 * functions and std::chrono. Now asks a replaceable source held in a function-local static without
 * a lock. Format goes through ToLocal, so its text carries the offset in force at that moment,
 * while Parse relies on the offset in the text alone and does not consult the process's time zone.
 */
#include "engine/platform/Clock.h"

#include <ctime>

#include <fmt/format.h>

namespace engine {
namespace {

using namespace std::chrono;

std::function<TimePoint()>& Source() {
    static std::function<TimePoint()> source;
    return source;
}

// Reads exactly `digits` decimal digits at `pos`; advances `pos`.
std::optional<int> Digits(std::string_view text, std::size_t& pos, int digits) {
    // The length is checked before any character is read, and pos moves only once every digit is
    // accepted, so a failure leaves pos where it was.
    if (pos + static_cast<std::size_t>(digits) > text.size()) return std::nullopt;
    int value = 0;
    for (int i = 0; i < digits; ++i) {
        char c = text[pos + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    pos += static_cast<std::size_t>(digits);
    return value;
}

// A mismatch leaves pos alone, which lets Parse try 'Z', '+' and '-' in turn at the same place.
bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

TimePoint Clock::Now() {
    const auto& source = Source();
    // An empty std::function tests false, so ResetSource and SetSource with an empty function both
    // lead back to the system clock.
    return source ? source() : system_clock::now();
}

void Clock::SetSource(std::function<TimePoint()> source) {
    Source() = std::move(source);
}

void Clock::ResetSource() {
    Source() = nullptr;
}

LocalDateTime Clock::ToLocal(TimePoint moment) {
    // floor rounds towards the past before 1970 too: half a second before the epoch becomes -1,
    // where a plain cast would give 0.
    std::time_t t = system_clock::to_time_t(floor<seconds>(moment));
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900,
            tm.tm_mon + 1,
            tm.tm_mday,
            tm.tm_hour,
            tm.tm_min,
            tm.tm_sec,
            static_cast<int>(tm.tm_gmtoff)};
}

TimePoint Clock::FromLocal(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value makes mktime work out from the zone's rules whether daylight-saving time
    // applies.
    tm.tm_isdst = -1;
    return system_clock::from_time_t(std::mktime(&tm));
}

std::string Clock::Format(TimePoint moment) {
    LocalDateTime l = ToLocal(moment);
    int offset = l.utcOffsetSeconds;
    char sign = offset < 0 ? '-' : '+';
    // The sign is printed on its own, so hours and minutes come from the magnitude: -12600 gives
    // '-', 12600 / 3600 = 3 and 12600 / 60 % 60 = 30, written -03:30.
    if (offset < 0) offset = -offset;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{:02}:{:02}", l.year, l.month, l.day,
                       l.hour, l.minute, l.second, sign, offset / 3600, offset / 60 % 60);
}

std::optional<TimePoint> Clock::Parse(std::string_view text) {
    std::size_t pos = 0;
    auto year = Digits(text, pos, 4);
    if (!year || !Expect(text, pos, '-')) return std::nullopt;
    auto month = Digits(text, pos, 2);
    if (!month || !Expect(text, pos, '-')) return std::nullopt;
    auto day = Digits(text, pos, 2);
    if (!day || !Expect(text, pos, 'T')) return std::nullopt;
    auto hour = Digits(text, pos, 2);
    if (!hour || !Expect(text, pos, ':')) return std::nullopt;
    auto minute = Digits(text, pos, 2);
    if (!minute || !Expect(text, pos, ':')) return std::nullopt;
    auto second = Digits(text, pos, 2);
    if (!second) return std::nullopt;

    int offsetSeconds = 0;
    if (Expect(text, pos, 'Z')) {
        offsetSeconds = 0;
    } else {
        int sign = 0;
        if (Expect(text, pos, '+')) {
            sign = 1;
        } else if (Expect(text, pos, '-')) {
            sign = -1;
        } else {
            return std::nullopt;
        }
        auto offsetHours = Digits(text, pos, 2);
        if (!offsetHours || !Expect(text, pos, ':')) return std::nullopt;
        auto offsetMinutes = Digits(text, pos, 2);
        if (!offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59) return std::nullopt;
        offsetSeconds = sign * (*offsetHours * 3600 + *offsetMinutes * 60);
    }
    if (pos != text.size()) return std::nullopt;

    year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                        std::chrono::day{static_cast<unsigned>(*day)}};
    // ok() knows month lengths and leap years, so 2023-02-29 is refused. A leap second written as
    // 60 is refused as well.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;

    // Local time is ahead of UTC by the offset, so the offset is taken away: 10:00:00+03:00 is
    // 07:00:00 UTC.
    sys_seconds utc = sys_days{date} + hours{*hour} + minutes{*minute} + seconds{*second} -
                      seconds{offsetSeconds};
    return time_point_cast<system_clock::duration>(utc);
}

}  // namespace engine
