// HoraDelDia: clock texts of garden events, relative to today, and spans of time.
#include "garden/HoraDelDia.hpp"

#include "engine/NumberText.hpp"

namespace greenrow {

// Days are counted between calendar dates, not by elapsed time: at 23:50, an event at 00:10 is
// only 20 minutes away but gives 86400 / 86400 = 1, so it reads "tomorrow".
std::string horaDelDia(const CalendarTime& t, const CalendarTime& now, bool es) {
    const std::string clock = t.clockText();
    const std::int64_t days = CalendarTime::wholeSecondsBetween(t.date(), now.date()) / 86400;
    if (days == 0)
        return clock;
    if (days == -1)
        return (es ? "ayer " : "yesterday ") + clock;
    if (days == 1)
        return (es ? "mañana " : "tomorrow ") + clock;
    const std::string d = text::formatInt(t.day());
    const std::string m = text::formatInt(t.month());
    return (es ? d + "/" + m : m + "/" + d) + " " + clock;
}

std::string duracion(std::int64_t seconds) {
    if (seconds < 0)
        seconds = 0;
    if (seconds < 60)
        return text::formatInt(seconds) + " s";
    const bool hours = seconds >= 3600;
    std::string out = text::formatInt(hours ? seconds / 3600 : seconds / 60);
    out.append(hours ? " h" : " min");
    // The remainder in the smaller unit, left out when 0: 8100 s leaves 900 / 60 = 15, giving "2 h
    // 15 min", while 7230 s leaves 30 / 60 = 0, giving "2 h".
    const std::int64_t rest = hours ? (seconds % 3600) / 60 : seconds % 60;
    if (rest > 0) {
        out.append(" ");
        out.append(text::formatInt(rest));
        out.append(hours ? " min" : " s");
    }
    return out;
}

} // namespace greenrow
