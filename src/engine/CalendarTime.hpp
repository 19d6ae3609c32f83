// CalendarTime: a local civil date-time (no time zone inside) with microseconds, and the
// calendar arithmetic, differences and texts the game uses on it.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace greenrow {

// Held as microseconds since 0001-01-01 00:00:00 of the proleptic Gregorian calendar, counted
// with days-from-civil arithmetic: no time zone or daylight-saving change can move a value.
// Construction and parsing accept years 1..9999 only. Arithmetic never overflows: a result
// before 0001-01-01 00:00:00.000000 clamps to it, and one after 9999-12-31 23:59:59.999999
// clamps to that.
class CalendarTime {
public:
    CalendarTime(); // 0001-01-01 00:00:00.000000

    // Empty when a field is out of range for its calendar (month 13, 31 April, 29 February
    // in a common year, hour 24, minute 60, second 60, microsecond 1000000, year 0...).
    static std::optional<CalendarTime> fromCivil(std::int64_t year, int month, int day,
                                                 int hour = 0, int minute = 0, int second = 0,
                                                 std::int32_t microsecond = 0);
    // The machine's local civil time at `tp`: the only place that consults the time zone.
    static CalendarTime fromSystemClock(std::chrono::system_clock::time_point tp);

    std::int64_t year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    std::int32_t microsecond() const;

    CalendarTime withoutFraction() const; // fraction of a second dropped
    CalendarTime date() const;            // midnight of the same day

    // The fraction of a second is dropped first, then the amount is added with carries.
    CalendarTime addMinutes(std::int64_t minutes) const;
    CalendarTime addSeconds(std::int64_t seconds) const;
    // Exact, fraction kept: the virtual clock advances by frame times with it.
    CalendarTime addMicroseconds(std::int64_t us) const;

    // a - b in whole seconds, each side's fraction dropped before subtracting
    // (10:00:05.0 - 10:00:04.9 is 1).
    static std::int64_t wholeSecondsBetween(const CalendarTime& a, const CalendarTime& b);

    std::string endTimeText() const; // "2021/3/7 9:5:0": no leading zeros, 24 h
    std::string defaultText() const; // "2021-03-07 09:05:00", no fraction
    std::string clockText() const;   // "09:05": hours and minutes, 24 h, for the player

    // Strict: "2021/3/7 9:5:0" (leading zeros allowed), the same with exactly one leading
    // blank (" 2000/1/1 0:0:0"), or "YYYY-MM-DD HH:MM:SS". Anything else is refused.
    static std::optional<CalendarTime> parse(std::string_view text);

    auto operator<=>(const CalendarTime&) const = default;
    bool operator==(const CalendarTime&) const = default;

private:
    explicit CalendarTime(std::int64_t us) : us_(us) {}
    static CalendarTime clamped(std::int64_t us);
    std::string fieldsText(char dateSep, int yearWidth, int width) const;

    std::int64_t us_ = 0; // microseconds since 0001-01-01 00:00:00
};

} // namespace greenrow
