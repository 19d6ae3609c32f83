// HoraDelDia: the garden's time texts for the player: the clock time of an event in either
// language ("16:42" today, with "yesterday"/"tomorrow" or the day and month on any other
// day), and a span of time ("45 s", "4 min 25 s", "2 h 15 min").
#pragma once

#include "engine/CalendarTime.hpp"

#include <cstdint>
#include <string>

namespace greenrow {

// "16:42"; "ayer 16:42" / "yesterday 16:42"; "mañana 16:42" / "tomorrow 16:42";
// "5/3 16:42" / "3/5 16:42" further off.
std::string horaDelDia(const CalendarTime& t, const CalendarTime& now, bool es);

// Whole seconds, the same in both languages; under an hour to the second, from an hour on
// to the minute (the seconds dropped).
std::string duracion(std::int64_t seconds);

} // namespace greenrow
