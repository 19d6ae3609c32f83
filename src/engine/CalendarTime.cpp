// CalendarTime: civil-calendar arithmetic in 64-bit microseconds (see CalendarTime.hpp).
#include "engine/CalendarTime.hpp"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <limits>

namespace greenrow {
namespace {

// Does date arithmetic on a single count of microseconds that starts at 0001-01-01. Fields become
// a count through daysFromCivil and come back through civilFromDays; both number their days from
// 1970, so epochDays shifts between the two origins. Additions saturate in 64 bits and then pass
// through clamped, which brings the result into 0..maxUs. parse only collects digits with Reader
// and leaves the calendar checks to fromCivil.
constexpr std::int64_t usPerSecond = 1'000'000;
constexpr std::int64_t usPerDay = 86'400 * usPerSecond;

bool isLeap(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Needs m within 1..12, since it indexes the table. fromCivil tests the month first, and its chain
// of || stops there for month 13.
int daysInMonth(std::int64_t y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (the well-known era algorithm).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day falls at the very end.
    y -= m <= 2 ? 1 : 0;
    // An era is 400 years. Division truncates towards zero, so a negative year is lowered by 399
    // first: -1 gives era -1 and year 399 within it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: for
    // April it is 155 / 5 = 31, the length of March.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 is the day number of 1970-01-01 counted from 0000-03-01.
    // That date gives era 4 and day 135080 in it: 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    std::int64_t year;
    int month;
    int day;
};

Civil civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The leap days are taken out before dividing by 365, so the last day of a leap year does not
    // spill into the next year. For the last day of an era, 146096 - 100 + 4 - 1 = 145999, which
    // gives year 399 and not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Reverses the month formula of daysFromCivil: day 30 gives 152 / 153 = 0, still March, and
    // day 31 gives 157 / 153 = 1, April.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the previous March-based year, so they get their one
    // year back.
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// This is -719162, as year 1 lies before 1970. It must stay above maxUs, whose initialiser uses
// it.
const std::int64_t epochDays = daysFromCivil(1, 1, 1);
// The day count includes 9999-12-31 itself, and the final - 1 steps back from the following
// midnight to the last microsecond of that day.
const std::int64_t maxUs = (daysFromCivil(9999, 12, 31) - epochDays + 1) * usPerDay - 1;

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) {
        // A sum can overflow only when both operands have the same sign, so the sign of b alone
        // tells which end was passed.
        return b > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    }
    return r;
}

std::int64_t saturatingMul(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) {
        // Neither factor can be 0 when the product overflows, so comparing the signs gives the end
        // that was passed.
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                                  : std::numeric_limits<std::int64_t>::max();
    }
    return r;
}

// Field value without validation; the caller checks ranges.
std::int64_t unvalidatedCivilUs(std::int64_t y, int mo, int d, std::int64_t h, std::int64_t mi,
                                std::int64_t s, std::int64_t us) {
    const std::int64_t days = daysFromCivil(y, mo, d) - epochDays;
    return days * usPerDay + ((h * 60 + mi) * 60 + s) * usPerSecond + us;
}

void appendNumber(std::string& out, std::int64_t v, int minDigits) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion always fits.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    for (auto n = r.ptr - buf; n < minDigits; ++n) {
        out.push_back('0');
    }
    out.append(buf, r.ptr);
}

// A cursor over the text being parsed: every read either matches exactly or fails.
struct Reader {
    std::string_view text;
    std::size_t pos = 0;

    bool literal(char c) {
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    // Between minDigits and maxDigits decimal digits, no sign.
    std::optional<int> number(std::size_t minDigits, std::size_t maxDigits) {
        int v = 0;
        std::size_t n = 0;
        // Digits past maxDigits stay unread, so the literal or atEnd that follows refuses them.
        // The calls in parse ask for at most 4 digits, which keeps v far from overflowing.
        while (n < maxDigits && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            v = v * 10 + (text[pos] - '0');
            ++pos;
            ++n;
        }
        if (n < minDigits) {
            return std::nullopt;
        }
        return v;
    }
    bool atEnd() const { return pos == text.size(); }
};

} // namespace

CalendarTime::CalendarTime() = default;

CalendarTime CalendarTime::clamped(std::int64_t us) {
    return CalendarTime(std::clamp<std::int64_t>(us, 0, maxUs));
}

std::optional<CalendarTime> CalendarTime::fromCivil(std::int64_t year, int month, int day, int hour,
                                                    int minute, int second,
                                                    std::int32_t microsecond) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || microsecond < 0 || microsecond >= usPerSecond) {
        return std::nullopt;
    }
    return CalendarTime(unvalidatedCivilUs(year, month, day, hour, minute, second, microsecond));
}

CalendarTime CalendarTime::fromSystemClock(std::chrono::system_clock::time_point tp) {
    using namespace std::chrono;
    // floor goes to the earlier second for times before 1970 too, so the remainder is 0..999999
    // and never negative.
    const auto secs = floor<seconds>(tp);
    const auto us = duration_cast<microseconds>(tp - secs).count();
    const std::time_t t = system_clock::to_time_t(time_point_cast<system_clock::duration>(secs));
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) {
        // No local time for it: read it as UTC rather than fail.
        const std::int64_t s = secs.time_since_epoch().count();
        // Subtracting the negative epochDays moves the seconds from the 1970 origin to year 1.
        // Each step saturates, so an extreme time ends at a limit after clamping and does not
        // wrap.
        return clamped(
            saturatingAdd(saturatingMul(saturatingAdd(s, -epochDays * 86'400), usPerSecond), us));
    }
    // Built without validation so a leap second (tm_sec 60) simply carries.
    return clamped(unvalidatedCivilUs(std::int64_t{tm.tm_year} + 1900, tm.tm_mon + 1, tm.tm_mday,
                                      tm.tm_hour, tm.tm_min, tm.tm_sec, us));
}

std::int64_t CalendarTime::year() const {
    return civilFromDays(us_ / usPerDay + epochDays).year;
}
int CalendarTime::month() const {
    return civilFromDays(us_ / usPerDay + epochDays).month;
}
int CalendarTime::day() const {
    return civilFromDays(us_ / usPerDay + epochDays).day;
}
int CalendarTime::hour() const {
    // us_ is never negative, so the remainder is the time since midnight.
    return static_cast<int>(us_ % usPerDay / (3600 * usPerSecond));
}
int CalendarTime::minute() const {
    // A day is a whole number of hours, so the days need not be taken off before the remainder by
    // 60.
    return static_cast<int>(us_ / (60 * usPerSecond) % 60);
}
int CalendarTime::second() const {
    return static_cast<int>(us_ / usPerSecond % 60);
}
std::int32_t CalendarTime::microsecond() const {
    return static_cast<std::int32_t>(us_ % usPerSecond);
}

CalendarTime CalendarTime::withoutFraction() const {
    // Rounding down from a value of at least 0 cannot go below 0, so no clamping is needed here or
    // in date().
    return CalendarTime(us_ - us_ % usPerSecond);
}

CalendarTime CalendarTime::date() const {
    return CalendarTime(us_ - us_ % usPerDay);
}

// Days, hours and minutes have fixed lengths in civil time, so carrying through the calendar
// is plain addition on the microsecond count.
CalendarTime CalendarTime::addMinutes(std::int64_t minutes) const {
    // A huge count saturates in the multiplication, again in the addition, and is then clamped to
    // the first or last moment of the range.
    return withoutFraction().addMicroseconds(saturatingMul(minutes, 60 * usPerSecond));
}

CalendarTime CalendarTime::addSeconds(std::int64_t seconds) const {
    return withoutFraction().addMicroseconds(saturatingMul(seconds, usPerSecond));
}

CalendarTime CalendarTime::addMicroseconds(std::int64_t us) const {
    return clamped(saturatingAdd(us_, us));
}

std::int64_t CalendarTime::wholeSecondsBetween(const CalendarTime& a, const CalendarTime& b) {
    // Both counts lie in [0, maxUs], so the difference cannot overflow.
    return a.us_ / usPerSecond - b.us_ / usPerSecond;
}

// year, month and day joined by `dateSep`, a blank, then hour:minute:second; every field at
// least `width` digits (the year at least `yearWidth`).
std::string CalendarTime::fieldsText(char dateSep, int yearWidth, int width) const {
    const Civil c = civilFromDays(us_ / usPerDay + epochDays);
    std::string out;
    appendNumber(out, c.year, yearWidth);
    out.push_back(dateSep);
    appendNumber(out, c.month, width);
    out.push_back(dateSep);
    appendNumber(out, c.day, width);
    out.push_back(' ');
    appendNumber(out, hour(), width);
    out.push_back(':');
    appendNumber(out, minute(), width);
    out.push_back(':');
    appendNumber(out, second(), width);
    return out;
}

std::string CalendarTime::endTimeText() const {
    return fieldsText('/', 1, 1);
}

std::string CalendarTime::defaultText() const {
    return fieldsText('-', 4, 2);
}

std::string CalendarTime::clockText() const {
    std::string out;
    appendNumber(out, hour(), 2);
    out.push_back(':');
    appendNumber(out, minute(), 2);
    return out;
}

std::optional<CalendarTime> CalendarTime::parse(std::string_view text) {
    // "YYYY-MM-DD HH:MM:SS": fixed widths.
    {
        Reader r{text};
        const auto y = r.number(4, 4);
        // Four digits and a '-' commit the text to this form, and any later mismatch refuses it.
        // Otherwise reading restarts from the beginning with a new Reader, because "2021/3/7
        // 9:5:0" also opens with four digits.
        if (y && r.literal('-')) {
            const auto mo = r.number(2, 2);
            const auto d = r.literal('-') ? r.number(2, 2) : std::nullopt;
            const auto h = r.literal(' ') ? r.number(2, 2) : std::nullopt;
            const auto mi = r.literal(':') ? r.number(2, 2) : std::nullopt;
            const auto s = r.literal(':') ? r.number(2, 2) : std::nullopt;
            if (!mo || !d || !h || !mi || !s || !r.atEnd()) {
                return std::nullopt;
            }
            return fromCivil(*y, *mo, *d, *h, *mi, *s);
        }
    }
    // "Y/M/D H:M:S" with or without leading zeros; an empty pot's time is written with one
    // leading blank.
    Reader r{text};
    // The result is ignored because the blank is optional. A second blank is refused, since the
    // year must begin with a digit.
    r.literal(' ');
    const auto y = r.number(1, 4);
    const auto mo = r.literal('/') ? r.number(1, 2) : std::nullopt;
    const auto d = r.literal('/') ? r.number(1, 2) : std::nullopt;
    const auto h = r.literal(' ') ? r.number(1, 2) : std::nullopt;
    const auto mi = r.literal(':') ? r.number(1, 2) : std::nullopt;
    const auto s = r.literal(':') ? r.number(1, 2) : std::nullopt;
    if (!y || !mo || !d || !h || !mi || !s || !r.atEnd()) {
        return std::nullopt;
    }
    // So far only the digits and separators have been checked; a text such as "2021/2/30 0:0:0"
    // gets this far and is refused by fromCivil.
    return fromCivil(*y, *mo, *d, *h, *mi, *s);
}

} // namespace greenrow
