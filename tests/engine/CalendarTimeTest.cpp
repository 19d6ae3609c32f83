// Tests of CalendarTime: calendar arithmetic, differences, texts, the strict parser, and
// independence from the machine's time zone.
#include "engine/CalendarTime.hpp"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

namespace greenrow {

// Readable failures instead of raw bytes.
static void PrintTo(const CalendarTime& t, std::ostream* os) {
    *os << t.defaultText() << "." << t.microsecond();
}

namespace {

// Builds the expected values of the tests. Invalid fields record a failure and fall back to the
// default time, so a mistyped case is reported without dereferencing an empty optional.
CalendarTime at(std::int64_t y, int mo, int d, int h = 0, int mi = 0, int s = 0,
                std::int32_t us = 0) {
    const auto t = CalendarTime::fromCivil(y, mo, d, h, mi, s, us);
    EXPECT_TRUE(t.has_value()) << y << "-" << mo << "-" << d;
    return t.value_or(CalendarTime());
}

TEST(CalendarTimeTest, CarryingAdditionsFollowTheCalendar) {
    struct Case {
        CalendarTime start;
        std::string afterMinuteAndHalf;
    };
    // Each start is 15 seconds before midnight, so adding 90 seconds lands at 0:1:15 on the next
    // day and the date alone shows whether the carry through month, year and leap day is right.
    const Case cases[] = {
        {at(2021, 12, 31, 23, 59, 45), "2022/1/1 0:1:15"},
        {at(2021, 2, 28, 23, 59, 45), "2021/3/1 0:1:15"},
        {at(2024, 2, 28, 23, 59, 45), "2024/2/29 0:1:15"},
        {at(2100, 2, 28, 23, 59, 45), "2100/3/1 0:1:15"},  // century: common year
        {at(2000, 2, 28, 23, 59, 45), "2000/2/29 0:1:15"}, // 400th year: leap
        {at(2021, 4, 30, 23, 59, 45, 999'999), "2021/5/1 0:1:15"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.start.addMinutes(1).addSeconds(30).endTimeText(), c.afterMinuteAndHalf)
            << c.start.defaultText();
    }

    // The fraction is dropped before a whole-unit addition, and kept by the exact one.
    const CalendarTime tenSeven = at(2021, 3, 7, 10, 0, 0, 700'000);
    // 10:00:00.7 plus 5 seconds is 10:00:05 exactly, not 10:00:05.7.
    EXPECT_EQ(tenSeven.addSeconds(5), at(2021, 3, 7, 10, 0, 5));
    EXPECT_EQ(tenSeven.addMinutes(1), at(2021, 3, 7, 10, 1, 0));
    EXPECT_EQ(tenSeven.addMicroseconds(400'000), at(2021, 3, 7, 10, 0, 1, 100'000));
    // 0.7 s less 0.8 s is -0.1 s, which has to borrow through second, minute and hour to give
    // 9:59:59.9.
    EXPECT_EQ(tenSeven.addMicroseconds(-800'000), at(2021, 3, 7, 9, 59, 59, 900'000));
    EXPECT_EQ(at(2021, 3, 1).addMinutes(-1), at(2021, 2, 28, 23, 59));
    EXPECT_EQ(tenSeven.date(), at(2021, 3, 7));
    EXPECT_EQ(tenSeven.withoutFraction(), at(2021, 3, 7, 10));
}

TEST(CalendarTimeTest, WholeSecondsBetweenDropsEachFractionFirst) {
    struct Case {
        CalendarTime a, b;
        std::int64_t expected;
    };
    // The expected value is a minus b, with its sign. From 10:00:04.9 to 10:00:05 only a tenth of
    // a second passes, yet the answer is 1, because 4.9 is cut to 4 before the subtraction.
    // Cutting the difference instead would give 0.
    const Case cases[] = {
        {at(2021, 3, 1, 0, 0, 10), at(2021, 2, 28, 23, 59, 50), 20},
        {at(2021, 3, 7, 9, 5, 0), at(2021, 3, 8, 9, 5, 0), -86'400},
        {at(2022, 1, 1), at(2021, 12, 31, 23, 59, 59), 1},
        {at(2021, 12, 31, 23, 59, 59), at(2022, 1, 1), -1},
        {at(2021, 1, 1, 10, 0, 5), at(2021, 1, 1, 10, 0, 4, 900'000), 1},
        {at(2021, 1, 1, 10, 0, 4, 900'000), at(2021, 1, 1, 10, 0, 5), -1},
        {at(2021, 1, 1, 10, 0, 4, 999'999), at(2021, 1, 1, 10, 0, 4), 0},
        {at(2025, 1, 1), at(2024, 1, 1), 366 * 86'400},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalendarTime::wholeSecondsBetween(c.a, c.b), c.expected)
            << c.a.defaultText() << " - " << c.b.defaultText();
    }
}

// Walks every day of several centuries with a naive calendar and checks the fields and the
// day count agree, so the days-from-civil arithmetic is right everywhere, not just at samples.
TEST(CalendarTimeTest, FieldsAgreeWithADayByDayCalendar) {
    // The Gregorian rule is applied to all years, also those before that calendar was introduced,
    // which is what the walk from year 1 expects of CalendarTime.
    auto leap = [](std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
    auto length = [&](std::int64_t y, int m) {
        static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return m == 2 && leap(y) ? 29 : days[m - 1];
    };
    // Moves one value forward a day at a time and compares it with one built afresh from the
    // fields. That tests both directions, count to fields and fields to count. The uneven time of
    // day, 13:14:15.000016, must survive every step.
    auto check = [&](std::int64_t fromYear, std::int64_t toYear) {
        CalendarTime t = at(fromYear, 1, 1, 13, 14, 15, 16);
        for (std::int64_t y = fromYear; y <= toYear; ++y) {
            for (int m = 1; m <= 12; ++m) {
                for (int d = 1; d <= length(y, m); ++d) {
                    // An ASSERT leaves only this lambda, so the first mismatch ends its range
                    // without a flood of failures, and the other ranges are still walked.
                    ASSERT_EQ(t.year(), y);
                    ASSERT_EQ(t.month(), m);
                    ASSERT_EQ(t.day(), d);
                    ASSERT_EQ(t, at(y, m, d, 13, 14, 15, 16));
                    // One day in microseconds: 86,400 seconds times 1,000,000.
                    t = t.addMicroseconds(86'400'000'000);
                }
            }
        }
        EXPECT_EQ(t.hour(), 13);
        EXPECT_EQ(t.minute(), 14);
        EXPECT_EQ(t.second(), 15);
        EXPECT_EQ(t.microsecond(), 16);
    };
    // The first range holds a full 400-year leap cycle from the earliest year on, and the second
    // crosses the leap centuries 1600 and 2000 as well as common ones such as 1900.
    check(1, 450);
    check(1580, 2420);
    // Stops at 9998 because the loop steps once more after its last day. From 31 December 9999
    // that step would saturate at the end of the range and the time of day checked above would be
    // lost.
    check(9600, 9998);
    EXPECT_EQ(CalendarTime(), at(1, 1, 1));
}

TEST(CalendarTimeTest, FromCivilRefusesInvalidFields) {
    struct Case {
        std::int64_t y;
        int mo, d, h, mi, s;
        std::int32_t us;
    };
    // Each row breaks a single rule, so no other check can hide a missing one. Second 60 is among
    // them: a leap second cannot be represented.
    const Case refused[] = {
        {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0},
        {-1, 1, 1, 0, 0, 0, 0},    {2021, 0, 1, 0, 0, 0, 0},
        {2021, 13, 1, 0, 0, 0, 0}, {2021, 4, 31, 0, 0, 0, 0},
        {2021, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0},
        {2021, 1, 0, 0, 0, 0, 0},  {2021, 1, 32, 0, 0, 0, 0},
        {2021, 1, 1, 24, 0, 0, 0}, {2021, 1, 1, 0, 60, 0, 0},
        {2021, 1, 1, 0, 0, 60, 0}, {2021, 1, 1, -1, 0, 0, 0},
        {2021, 1, 1, 0, 0, 0, -1}, {2021, 1, 1, 0, 0, 0, 1'000'000},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(CalendarTime::fromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s, c.us))
            << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s << "."
            << c.us;
    }
    // The nearest legal neighbours of the refused values: 2000 is a leap year where 1900 is not,
    // and the last row is the latest time there is.
    EXPECT_TRUE(CalendarTime::fromCivil(2024, 2, 29));
    EXPECT_TRUE(CalendarTime::fromCivil(2000, 2, 29));
    EXPECT_TRUE(CalendarTime::fromCivil(9999, 12, 31, 23, 59, 59, 999'999));
}

TEST(CalendarTimeTest, ArithmeticSaturatesAtTheEndsOfTheRange) {
    const CalendarTime first = CalendarTime();
    const CalendarTime last = at(9999, 12, 31, 23, 59, 59, 999'999);
    const CalendarTime mid = at(2021, 6, 15, 12, 0, 0, 500'000);
    constexpr auto big = std::numeric_limits<std::int64_t>::max();
    constexpr auto small = std::numeric_limits<std::int64_t>::min();

    // Amounts whose product in microseconds overflows, and ones that only leave the range.
    for (std::int64_t amount : {big, std::int64_t{400'000'000'000'000'000}}) {
        EXPECT_EQ(mid.addMicroseconds(amount), last);
        // Negating the largest value is still in range, but negating the smallest would overflow.
        // That one is therefore passed directly further down.
        EXPECT_EQ(mid.addMicroseconds(-amount), first);
    }
    // Dividing by 60 gives an amount whose conversion from minutes to seconds still fits in 64
    // bits, so the overflow comes only in the later step to microseconds.
    for (std::int64_t amount : {big, big / 60, std::int64_t{400'000'000'000'000'000}}) {
        EXPECT_EQ(mid.addSeconds(amount), last);
        EXPECT_EQ(mid.addMinutes(amount), last);
        // Starting from the last instant leaves no room at all, so even a sum computed without
        // overflow has to be held at the end.
        EXPECT_EQ(last.addMinutes(amount), last);
    }
    for (std::int64_t amount : {small, small / 60, std::int64_t{-400'000'000'000'000'000}}) {
        EXPECT_EQ(mid.addSeconds(amount), first);
        EXPECT_EQ(mid.addMinutes(amount), first);
        EXPECT_EQ(first.addMinutes(amount), first);
    }
    EXPECT_EQ(mid.addMicroseconds(small), first);
    // 4e11 seconds are 4e17 microseconds, which fit in 64 bits but span over 12,000 years. This
    // and the next line reach the range check without any overflow in the product.
    EXPECT_EQ(mid.addSeconds(400'000'000'000), last);
    EXPECT_EQ(mid.addMinutes(-7'000'000'000), first);
    EXPECT_EQ(last.addMicroseconds(1), last);
    EXPECT_EQ(first.addMicroseconds(-1), first);
    EXPECT_EQ(last.endTimeText(), "9999/12/31 23:59:59");

    const std::int64_t span = CalendarTime::wholeSecondsBetween(last, first);
    EXPECT_EQ(span, 3'652'059LL * 86'400 - 1); // days in 1..9999, minus the dropped fraction
    // Both fractions are dropped before subtracting, so swapping the arguments changes the sign
    // and nothing else.
    EXPECT_EQ(CalendarTime::wholeSecondsBetween(first, last), -span);
}

TEST(CalendarTimeTest, TextsHaveTheirExactForms) {
    // A fraction of 999,999 microseconds is one step short of the next second, so a text that
    // rounded instead of cutting would show second 1.
    const CalendarTime t = at(2021, 3, 7, 9, 5, 0, 999'999);
    EXPECT_EQ(t.endTimeText(), "2021/3/7 9:5:0");
    EXPECT_EQ(t.defaultText(), "2021-03-07 09:05:00");
    const CalendarTime late = at(1999, 12, 31, 23, 59, 58);
    EXPECT_EQ(late.endTimeText(), "1999/12/31 23:59:58");
    EXPECT_EQ(late.defaultText(), "1999-12-31 23:59:58");
    EXPECT_EQ(CalendarTime().defaultText(), "0001-01-01 00:00:00");
    EXPECT_EQ(CalendarTime().endTimeText(), "1/1/1 0:0:0");
    // The clock text cuts the seconds too: 23:59:58 stays 23:59.
    EXPECT_EQ(t.clockText(), "09:05");
    EXPECT_EQ(late.clockText(), "23:59");
}

TEST(CalendarTimeTest, ParserReadsExactlyTheGameForms) {
    struct Case {
        const char* text;
        CalendarTime expected;
    };
    // The slash form takes one or two digits per field after the year and may have one blank in
    // front. The dash form has fixed widths. These cover what endTimeText and defaultText write.
    const Case accepted[] = {
        {"2021/3/7 9:5:0", at(2021, 3, 7, 9, 5, 0)},
        {"2021/03/07 09:05:00", at(2021, 3, 7, 9, 5, 0)},
        {" 2000/1/1 0:0:0", at(2000, 1, 1)},
        {"2021-03-07 09:05:00", at(2021, 3, 7, 9, 5, 0)},
        {"2024/2/29 23:59:59", at(2024, 2, 29, 23, 59, 59)},
        {"1/1/1 0:0:0", CalendarTime()},
        {"9999-12-31 23:59:59", at(9999, 12, 31, 23, 59, 59)},
    };
    for (const auto& c : accepted) {
        const auto parsed = CalendarTime::parse(c.text);
        // Ends the test at the first refusal, since the next line dereferences the result.
        ASSERT_TRUE(parsed) << '"' << c.text << '"';
        EXPECT_EQ(*parsed, c.expected) << '"' << c.text << '"';
    }

    const char* refused[] = {
        "",
        " ",
        "  2000/1/1 0:0:0",        // two leading blanks
        "2000/1/1 0:0:0 ",         // trailing blank
        "2000/1/1 0:0:0x",         // trailing garbage
        "x2000/1/1 0:0:0",         // leading garbage
        " 2021-03-07 09:05:00",    // the blank belongs to the slash form only
        "2021/13/1 0:0:0",         // month 13
        "2021/0/1 0:0:0",          // month 0
        "2021/4/31 0:0:0",         // 31 April
        "2021/2/29 0:0:0",         // 29 February, common year
        "2021/3/7 24:0:0",         // hour 24
        "2021/3/7 9:60:0",         // minute 60
        "2021/3/7 9:5:60",         // second 60
        "0/1/1 0:0:0",             // year 0
        "10000/1/1 0:0:0",         // five-digit year
        "2021/003/7 9:5:0",        // three-digit month
        "-2021/3/7 9:5:0",         // sign
        "2021/+3/7 9:5:0",         // sign
        "2021/3/7  9:5:0",         // two blanks
        "2021/3/7T9:5:0",          // other separator
        "2021/3/7 9:5",            // missing second
        "2021/3/7",                // date only
        "2021/3/7 9:5:0.5",        // fraction
        "2021-3-7 09:05:00",       // default form needs two-digit fields
        "2021-03-07 9:05:00",      // default form needs two-digit fields
        "21-03-07 09:05:00",       // default form needs a four-digit year
        "2021-03-07 09:05:00.000", // no fraction in the default form
        "2021-03/07 09:05:00",     // mixed separators
        "2021/3/7\t9:5:0",         // tab
    };
    // Many of these hold a valid time with something extra around it, so the parser must account
    // for the whole text and not stop at a good prefix.
    for (const char* text : refused) {
        EXPECT_FALSE(CalendarTime::parse(text)) << '"' << text << '"';
    }
}

TEST(CalendarTimeTest, ProducedTextsParseBackToTheSameSecond) {
    // Instants spread over the whole range, fractions included.
    const CalendarTime first = CalendarTime();
    for (std::int64_t step = 0; step < 2000; ++step) {
        // A step is about five years and 0.123457 s, so the fraction shifts from step to step. The
        // last one, number 1999, falls in 9996, still inside the range, so no value is saturated.
        const CalendarTime t = first.addMicroseconds(step * 157'800'000'123'457LL);
        const auto fromEnd = CalendarTime::parse(t.endTimeText());
        const auto fromDefault = CalendarTime::parse(t.defaultText());
        ASSERT_TRUE(fromEnd) << t.endTimeText();
        ASSERT_TRUE(fromDefault) << t.defaultText();
        // Neither text carries the fraction, so the value read back can only match the instant cut
        // to its second.
        EXPECT_EQ(*fromEnd, t.withoutFraction());
        EXPECT_EQ(*fromDefault, t.withoutFraction());
    }
}

// Sets TZ for one test and puts the previous value back afterwards.
class CalendarTimeZoneTest : public ::testing::Test {
protected:
    // Runs after a failed or skipped test as well, so the zone does not leak into later tests of
    // the process. A variable that was unset is removed again, because an empty TZ is a setting of
    // its own. tzset makes the C library take up the change.
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // Only the first call in a test saves the old value. A second call would otherwise save the
    // zone set by the first, and TearDown would restore that.
    void useZone(const char* zone) {
        if (!saved_ && !touched_) {
            if (const char* old = std::getenv("TZ")) {
                // Copied into a string, because the pointer from getenv may stop being valid once
                // setenv replaces the variable.
                saved_ = old;
            }
        }
        touched_ = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    // Takes microseconds apart from seconds, and they may be negative to reach instants before
    // 1970. The cast is needed because the tick of system_clock differs between platforms.
    static std::chrono::system_clock::time_point unixTime(std::int64_t seconds,
                                                          std::int64_t micros = 0) {
        return std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(seconds) + std::chrono::microseconds(micros)));
    }

private:
    std::optional<std::string> saved_;
    // Tells "TZ was unset" from "not saved yet"; saved_ is empty in both cases.
    bool touched_ = false;
};

TEST_F(CalendarTimeZoneTest, DaylightSavingChangeDoesNotMoveCivilArithmetic) {
    useZone("America/New_York"); // clocks jump 02:00 -> 03:00 on 2021-03-14
    const CalendarTime before = at(2021, 3, 14, 1, 30);
    // 02:30 does not exist on New York clocks that day, yet civil arithmetic must give it.
    EXPECT_EQ(before.addMinutes(60), at(2021, 3, 14, 2, 30));
    EXPECT_EQ(before.addSeconds(3600).endTimeText(), "2021/3/14 2:30:0");
    // Only one hour really passes between 01:30 and 03:30 that night. The civil difference is two.
    EXPECT_EQ(CalendarTime::wholeSecondsBetween(at(2021, 3, 14, 3, 30), before), 2 * 3600);
    // This day lasts 23 hours in New York but still counts as 86,400 seconds.
    EXPECT_EQ(CalendarTime::wholeSecondsBetween(at(2021, 3, 15), at(2021, 3, 14)), 86'400);
    EXPECT_EQ(CalendarTime::parse("2021/3/14 2:30:0"), at(2021, 3, 14, 2, 30));
}

TEST_F(CalendarTimeZoneTest, SystemClockIsReadAsLocalCivilTime) {
    // The UTC checks come before the skip below, so they run on machines without zone data too.
    useZone("UTC");
    // 2021-03-14 09:30:00.123456 UTC
    EXPECT_EQ(CalendarTime::fromSystemClock(unixTime(1'615'714'200, 123'456)),
              at(2021, 3, 14, 9, 30, 0, 123'456));
    EXPECT_EQ(CalendarTime::fromSystemClock(unixTime(0)), at(1970, 1, 1));
    // Before 1970 the fraction still counts forward from the whole second below.
    EXPECT_EQ(CalendarTime::fromSystemClock(unixTime(0, -500'000)),
              at(1969, 12, 31, 23, 59, 59, 500'000));

    if (!std::filesystem::exists("/usr/share/zoneinfo/America/New_York")) {
        GTEST_SKIP() << "no time zone data on this machine (/usr/share/zoneinfo/America/New_York "
                        "is missing; the tzdata package brings it, scripts/install-deps.sh "
                        "installs it)";
    }
    useZone("America/New_York");
    // 09:30 UTC is 05:30 EDT (after the change), 06:30 UTC the day before is 01:30 EST.
    EXPECT_EQ(CalendarTime::fromSystemClock(unixTime(1'615'714'200, 123'456)),
              at(2021, 3, 14, 5, 30, 0, 123'456));
    // The two instants need offsets of -4 and -5 hours, so the offset must be looked up for the
    // instant given and not for the present day.
    EXPECT_EQ(CalendarTime::fromSystemClock(unixTime(1'615'714'200 - 86'400 - 3 * 3600)),
              at(2021, 3, 13, 1, 30));
}

} // namespace
} // namespace greenrow
