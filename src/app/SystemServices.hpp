// SystemServices: the services of a real run that are not the platform's: the machine's
// calendar clock, seeded random numbers, a log on stderr, and the stand-ins a headless run
// uses for the browser and the screen.
#pragma once

#include "engine/Services.hpp"
#include "engine/TestServices.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace greenrow {

class SystemClock : public Clock {
public:
    CalendarTime now() const override;

private:
    // Every plant asks the time every frame: the local-time conversion is made once per
    // second of the machine's clock and the fraction added to it. Exact, as time zones and
    // daylight-saving changes move the offset only at whole seconds.
    mutable std::chrono::system_clock::time_point second_ =
        std::chrono::system_clock::time_point::min();
    mutable CalendarTime secondLocal_;
};

// A seed taken from the time, for runs that are not asked for a given one.
std::uint32_t seedFromTime();

// std::mt19937 under the same draws as the test random numbers, so a seed replays a run.
class SystemRandom : public Random {
public:
    explicit SystemRandom(std::uint32_t seed) : seed_(seed), draws_(seed) {}
    std::uint32_t seed() const { return seed_; }
    std::int32_t range(std::int32_t minInclusive, std::int32_t maxExclusive) override {
        return draws_.range(minInclusive, maxExclusive);
    }
    float range(float minInclusive, float maxInclusive) override {
        return draws_.range(minInclusive, maxInclusive);
    }

private:
    std::uint32_t seed_;
    SeededRandom draws_;
};

// Writes every line to stderr at once, and keeps the lines not yet taken (the newest
// kKeptLines of them) for tools that show the log.
class StderrLog : public Log {
public:
    static constexpr std::size_t kKeptLines = 10000;
    struct Line {
        LogLevel level;
        std::string text;
    };
    void write(LogLevel level, std::string_view message) override;
    // Lines written since the last call.
    std::vector<Line> takeNew();
    // The same lines, left in place for the next takeNew.
    const std::deque<Line>& untaken() const { return untaken_; }
    // Stop echoing to stderr (tests that check the log quietly).
    void setEcho(bool echo) { echo_ = echo; }

private:
    std::deque<Line> untaken_;
    bool echo_ = true;
};

const char* logLevelName(LogLevel level);

// No browser in a headless run: the request is logged, so a script can see it.
class LoggingBrowser : public Browser {
public:
    explicit LoggingBrowser(Log& log) : log_(&log) {}
    void openUrl(std::string_view url) override;

private:
    Log* log_;
};

// Nothing renders in a headless run, so there is nothing to capture.
class NoScreenCapture : public ScreenCapture {
public:
    bool capture(const std::string&) override { return false; }
    // Nothing to save, so no folder is made for it either.
    Result captureExclusive(const std::string&) override { return Result::Failed; }
};

} // namespace greenrow
