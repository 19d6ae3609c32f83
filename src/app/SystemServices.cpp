// SystemServices: the real clock, the time seed, the stderr log and the headless stand-ins.
#include "app/SystemServices.hpp"

#include <chrono>
#include <iostream>
#include <random>

namespace greenrow {

CalendarTime SystemClock::now() const {
    using namespace std::chrono;
    const system_clock::time_point tp = system_clock::now();
    const auto second = time_point_cast<system_clock::duration>(floor<seconds>(tp));
    if (second != second_) {
        secondLocal_ = CalendarTime::fromSystemClock(second);
        second_ = second;
    }
    return secondLocal_.addMicroseconds(duration_cast<microseconds>(tp - second).count());
}

std::uint32_t seedFromTime() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    std::random_device device;
    // The device may be deterministic on some systems; the time still varies the seed.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) ^
                                      (static_cast<std::uint64_t>(ticks) >> 32)) ^
           device();
}

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

void StderrLog::write(LogLevel level, std::string_view message) {
    // Warnings and errors reach the player's terminal; everything is kept for `log`.
    if (echo_ && level != LogLevel::Info)
        std::cerr << logLevelName(level) << ": " << message << '\n';
    untaken_.push_back({level, std::string(message)});
    if (untaken_.size() > kKeptLines)
        untaken_.pop_front();
}

std::vector<StderrLog::Line> StderrLog::takeNew() {
    std::vector<Line> out(std::make_move_iterator(untaken_.begin()),
                          std::make_move_iterator(untaken_.end()));
    untaken_.clear();
    return out;
}

void LoggingBrowser::openUrl(std::string_view url) {
    log_->info("open url " + std::string(url));
}

} // namespace greenrow
