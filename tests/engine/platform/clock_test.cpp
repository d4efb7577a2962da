#include <ctime>

#include "engine/platform/Clock.h"
#include "support/TestFiles.h"

namespace vantry::test {
namespace {

namespace Clock = engine::Clock;
using engine::LocalDateTime;
using engine::TimePoint;
using namespace std::chrono;

// Local time for the life of the object, in a POSIX TZ form that needs no zone database.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        env_.emplace("TZ", tz);
        ::tzset();
    }
    ~ScopedTimeZone() {
        env_.reset();
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<ScopedEnv> env_;
};

TimePoint Utc(int y, unsigned m, unsigned d, int h, int min, int s) {
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s};
}

TEST(Clock, TheSourceCanBeReplaced) {
    const TimePoint fixed = Utc(2024, 5, 1, 7, 0, 0);
    Clock::SetSource([&] { return fixed; });
    EXPECT_EQ(Clock::Now(), fixed);
    Clock::ResetSource();

    const TimePoint before = system_clock::now();
    const TimePoint now = Clock::Now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, system_clock::now());
}

TEST(Clock, TheTextFormIsLocalTimeWithItsOffset) {
    struct Case {
        const char* tz;
        TimePoint moment;
        const char* text;
        LocalDateTime local;
    };
    const Case cases[] = {
        {"UTC0", Utc(2024, 5, 1, 7, 0, 0), "2024-05-01T07:00:00+00:00", {2024, 5, 1, 7, 0, 0, 0}},
        {"<+03>-3",
         Utc(2024, 5, 1, 7, 0, 0),
         "2024-05-01T10:00:00+03:00",
         {2024, 5, 1, 10, 0, 0, 10800}},
        {"<-0530>+5:30",
         Utc(2024, 1, 1, 3, 4, 5),
         "2023-12-31T21:34:05-05:30",
         {2023, 12, 31, 21, 34, 5, -19800}},
        // Central Europe with its daylight-saving rule: summer and winter offsets differ.
        {"CET-1CEST,M3.5.0,M10.5.0/3",
         Utc(2024, 7, 1, 12, 0, 0),
         "2024-07-01T14:00:00+02:00",
         {2024, 7, 1, 14, 0, 0, 7200}},
        {"CET-1CEST,M3.5.0,M10.5.0/3",
         Utc(2024, 2, 29, 23, 59, 59),
         "2024-03-01T00:59:59+01:00",
         {2024, 3, 1, 0, 59, 59, 3600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScopedTimeZone zone(c.tz);
        EXPECT_EQ(Clock::ToLocal(c.moment), c.local);
        EXPECT_EQ(Clock::Format(c.moment), c.text);
        EXPECT_EQ(Clock::Parse(c.text), c.moment);
        EXPECT_EQ(Clock::FromLocal(c.local.year, c.local.month, c.local.day, c.local.hour,
                                   c.local.minute, c.local.second),
                  c.moment);
        // Fractions of a second are dropped, towards the past.
        EXPECT_EQ(Clock::Format(c.moment + milliseconds(999)), c.text);
    }
}

TEST(Clock, TheTextMeansTheSameMomentInAnotherZone) {
    std::string text;
    TimePoint moment = Utc(2024, 10, 27, 0, 30, 0);  // 02:30 summer time, before the clocks fall
    {
        ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
        text = Clock::Format(moment);
        // An hour later the wall shows 02:30 again; the offset keeps the two apart.
        EXPECT_EQ(Clock::Format(moment + hours(1)), "2024-10-27T02:30:00+01:00");
        EXPECT_EQ(Clock::Parse("2024-10-27T02:30:00+01:00"), moment + hours(1));
    }
    EXPECT_EQ(text, "2024-10-27T02:30:00+02:00");
    ScopedTimeZone zone("<+09>-9");
    EXPECT_EQ(Clock::Parse(text), moment);
    EXPECT_EQ(Clock::Parse("2024-10-27T00:30:00Z"), moment);
}

TEST(Clock, TextThatIsNotTheFormParsesAsNothing) {
    const char* bad[] = {
        "",
        "1:00:00",              // a time span, not a moment
        "01.05.2024 10:00:00",  // a culture's own layout
        "5/1/2024 10:00:00 AM",
        "2024-05-01 10:00:00+03:00",  // space instead of T
        "2024-05-01T10:00:00",        // no offset
        "2024-5-1T10:00:00Z",         // digits missing
        "2024-02-30T10:00:00Z",       // no such day
        "2023-02-29T10:00:00Z",       // not a leap year
        "2024-13-01T10:00:00Z",
        "2024-05-01T24:00:00Z",
        "2024-05-01T10:60:00Z",
        "2024-05-01T10:00:60Z",
        "2024-05-01T10:00:00+3:00",
        "2024-05-01T10:00:00+03:60",
        "2024-05-01T10:00:00+03:00 ",  // trailing text
        "2024-05-01T10:00:00.5+03:00",
        "２０２４-05-01T10:00:00Z",  // digits of another script
        "2024-05-01T10:00:00+03:0",
    };
    for (const char* text : bad)
        EXPECT_EQ(Clock::Parse(text), std::nullopt) << text;
    EXPECT_EQ(Clock::Parse("2024-02-29T00:00:00Z"), Utc(2024, 2, 29, 0, 0, 0));
}

}  // namespace
}  // namespace vantry::test
