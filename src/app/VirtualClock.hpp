// VirtualClock: a calendar clock that moves only when told, by frame times or by hand, so a
// scripted run plays hours of calendar time in moments and the same way every time.
#pragma once

#include "engine/CalendarTime.hpp"
#include "engine/Services.hpp"

namespace greenrow {

class VirtualClock : public Clock {
public:
    // Starts at the machine's local time now.
    VirtualClock();
    explicit VirtualClock(CalendarTime start) : now_(start) {}

    CalendarTime now() const override { return now_; }
    void set(CalendarTime t);
    // Any amount, negative included; sub-microsecond remainders are carried over, so sixty
    // frames of 1/60 s make exactly one second.
    void advance(double seconds);

private:
    CalendarTime now_;
    double carryMicroseconds_ = 0.0;
};

} // namespace greenrow
