// The machine's calendar clock as the game reads it.
#include "app/SystemServices.hpp"

#include <chrono>
#include <gtest/gtest.h>

namespace greenrow {
namespace {

// The game's clock converts to local time once per second of the machine's clock and adds
// the fraction: read across a change of second, it always lies between direct conversions
// made just before and just after it, and never goes back.
TEST(SystemClockTest, AgreesWithADirectConversionAcrossSeconds) {
    const SystemClock clock;
    auto direct = [] { return CalendarTime::fromSystemClock(std::chrono::system_clock::now()); };
    const CalendarTime start = direct();
    CalendarTime last = clock.now();
    int secondsSeen = 0;
    while (secondsSeen < 1 && CalendarTime::wholeSecondsBetween(direct(), start) < 3) {
        const CalendarTime before = direct();
        const CalendarTime now = clock.now();
        const CalendarTime after = direct();
        ASSERT_LE(before, now);
        ASSERT_LE(now, after);
        ASSERT_LE(last, now);
        if (now.second() != last.second())
            ++secondsSeen;
        last = now;
    }
    EXPECT_EQ(secondsSeen, 1);
}

} // namespace
} // namespace greenrow
