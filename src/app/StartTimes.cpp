// StartTimes: marks of a start, printed only when asked for.
#include "app/StartTimes.hpp"

#include <cstdio>
#include <cstdlib>

namespace greenrow {

// Times a start on a steady clock: construction sets both time points, and an enabled mark prints
// the gap since the last mark and the total, then moves last_ on. An empty variable counts as
// unset.
StartTimes::StartTimes() : start_(Clock::now()), last_(start_) {
    const char* env = std::getenv("GREENROW_START_TIMES");
    enabled_ = env != nullptr && *env != '\0';
}

void StartTimes::mark(std::string_view what) {
    if (!enabled_)
        return;
    const Clock::time_point now = Clock::now();
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    std::fprintf(stderr, "start: %-28.*s %8.1f ms  (%8.1f ms in all)\n",
                 static_cast<int>(what.size()), what.data(), ms(now - last_), ms(now - start_));
    last_ = now;
}

} // namespace greenrow
