// StartTimes: how long each step of a start takes. With GREENROW_START_TIMES set, every mark
// prints its milliseconds to standard error and the run ends once its first frame is
// presented, so a benchmark can time whole starts; without it, marks cost nothing.
#pragma once

#include <chrono>
#include <string_view>

namespace greenrow {

class StartTimes {
public:
    // Reads the environment; the clock starts here.
    StartTimes();

    bool enabled() const { return enabled_; }
    // Prints `what` with the time since the last mark and since the start.
    void mark(std::string_view what);

private:
    using Clock = std::chrono::steady_clock;
    bool enabled_ = false;
    Clock::time_point start_;
    Clock::time_point last_;
};

} // namespace greenrow
