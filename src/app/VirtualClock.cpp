// VirtualClock: exact advancing with the remainder carried between calls.
#include "app/VirtualClock.hpp"

#include <chrono>
#include <cmath>
#include <cstdint>

namespace greenrow {

namespace {
// Far beyond the calendar's whole range (about 3.2e17 us), so clamping changes no result
// and the conversion to 64 bits cannot overflow.
constexpr double kMaxStepMicroseconds = 1e18;
} // namespace

VirtualClock::VirtualClock()
    : now_(CalendarTime::fromSystemClock(std::chrono::system_clock::now())) {}

void VirtualClock::set(CalendarTime t) {
    now_ = t;
    carryMicroseconds_ = 0.0;
}

void VirtualClock::advance(double seconds) {
    if (!std::isfinite(seconds))
        return;
    double total = carryMicroseconds_ + seconds * 1e6;
    if (total > kMaxStepMicroseconds)
        total = kMaxStepMicroseconds;
    if (total < -kMaxStepMicroseconds)
        total = -kMaxStepMicroseconds;
    const std::int64_t whole = std::llround(total);
    carryMicroseconds_ = total - static_cast<double>(whole);
    now_ = now_.addMicroseconds(whole);
}

} // namespace greenrow
