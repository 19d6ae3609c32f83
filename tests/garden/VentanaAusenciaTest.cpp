// The welcome back's reading of the pot records: each event at the second the restore's
// rule puts it, nothing after withering, nothing for a clock set back or a record that does
// not read; the clock texts of events today, yesterday, tomorrow and further off; and
// spans of time.
#include "garden/VentanaAusencia.hpp"

#include "garden/GardenFixture.hpp"
#include "garden/HoraDelDia.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace greenrow {
namespace {

using Suceso = VentanaAusencia::Suceso;

// Checks what can be worked out from saved pots and a given time, without running a garden. Pot
// records go into a store as text, and VentanaAusencia turns them into events per pot or into the
// seconds since the last save; horaDelDia and duracion are checked apart, on plain times and
// second counts. The current time is passed in as an argument, so each expected second can be
// worked out by hand. This helper fixes the month to March 2021.
CalendarTime at(int day, int hour, int minute, int second = 0) {
    return CalendarTime::fromCivil(2021, 3, day, hour, minute, second).value();
}

// Goes through Maceta::toText so the stored text has the format the class itself writes. By
// default the end time is 200 s after the save, matching the ripening time of kind 0. fin stays
// plain text, which lets a case store one that cannot be read.
std::string record(float vida, float agua, float factor, const char* saved = "2021-03-07 10:00:00",
                   const char* fin = "2021/3/7 10:3:20") {
    Maceta m;
    m.Vacio = false;
    m.FechaFin = fin;
    m.Vida = vida;
    m.Agua = agua;
    m.FactoMultVida = factor;
    m.HoraGuardado = CalendarTime::parse(saved).value();
    return m.toText();
}

TEST(VentanaAusenciaTest, EventsFollowTheRestoreRule) {
    TestServices ts;
    const Services sv = ts.services();
    AllPlants plantas;
    // Kind 0 of the fixture: 200 s to ripen, full life 100, water falls 0.1 a second.
    plantas.Plantas.push_back(gardentest::plantKind(0, gardentest::defaultKinds()[0], sv));

    struct Case {
        const char* what;
        std::string stored;
        CalendarTime now;
        std::vector<VentanaAusencia::Evento> events;
    };
    // Withering is expected when life is down to 1, not 0: 100 - 198 * 0.5 = 1 gives 10:03:18, and
    // 300 - 299 * 1 = 1 gives 10:04:59. Water of 80 falling 0.1 a second lasts 800 s, hence
    // 10:13:20. The last two cases reuse the losing-life values, which do give an event with a
    // normal clock and a readable end time.
    const Case cases[] = {
        {"well watered: ripe at its end time, dry 800 s after the save",
         record(100, 80, -1),
         at(7, 11, 0),
         {{Suceso::Madura, at(7, 10, 3, 20)}, {Suceso::SinAgua, at(7, 10, 13, 20)}}},
        {"losing life: withered 198 s in, so it never ripened and never ran dry",
         record(100, 80, 0.5f),
         at(7, 11, 0),
         {{Suceso::Marchita, at(7, 10, 3, 18)}}},
        {"withered after ripening: both, dry already at the save",
         record(300, 0, 1),
         at(7, 11, 0),
         {{Suceso::Madura, at(7, 10, 3, 20)}, {Suceso::Marchita, at(7, 10, 4, 59)}}},
        {"withered before the save: its end time passing is no news",
         record(1, 0, 10),
         at(7, 11, 0),
         {}},
        {"clock set back: no time away", record(100, 80, 0.5f), at(7, 9, 0), {}},
        {"unreadable end time",
         record(100, 80, 0.5f, "2021-03-07 10:00:00", "soon"),
         at(7, 11, 0),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveStore store;
        store.setString(keys::macetaNumero(1), c.stored);
        // Pot 0 must contribute nothing, so the one result has to carry pot number 1 and not its
        // position in the list.
        store.setString(keys::macetaNumero(0),
                        "Trueº0º 2000/1/1 0:0:0º0º0º0º-1º2021-03-07 10:00:00");
        const auto pots = VentanaAusencia::Ausencia(store, plantas, 2, c.now);
        // A pot without events is left out altogether, so there is no pots[0] to look at.
        if (c.events.empty()) {
            EXPECT_TRUE(pots.empty());
            continue;
        }
        ASSERT_EQ(pots.size(), 1u);
        EXPECT_EQ(pots[0].IdMaceta, 1);
        ASSERT_EQ(pots[0].Eventos.size(), c.events.size());
        // Compared by position, so the order counts too: ripening at 10:03:20 has to come before
        // withering at 10:04:59.
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            EXPECT_EQ(pots[0].Eventos[i].que, c.events[i].que) << i;
            EXPECT_EQ(pots[0].Eventos[i].cuando.defaultText(), c.events[i].cuando.defaultText())
                << i;
        }
    }
}

TEST(VentanaAusenciaTest, ClosedSinceTheLatestSaveOfAnyPot) {
    SaveStore store;
    EXPECT_EQ(VentanaAusencia::SegundosCerrado(store, 22, at(7, 11, 0)), 0) << "first start";
    store.setString(keys::macetaNumero(0), record(100, 80, -1, "2021-03-07 10:00:00"));
    store.setString(keys::macetaNumero(3), record(100, 80, -1, "2021-03-07 10:59:30"));
    store.setString(keys::macetaNumero(4), "garbage");
    // The latest save, 10:59:30, decides, giving 30 s and not the 3600 s since pot 0 was saved.
    // The unreadable pot 4 and the pots with no record are passed over.
    EXPECT_EQ(VentanaAusencia::SegundosCerrado(store, 22, at(7, 11, 0)), 30);
    // 10:00:00 equals pot 0's save but lies 3570 s before the latest one, and the negative span
    // becomes 0.
    EXPECT_EQ(VentanaAusencia::SegundosCerrado(store, 22, at(7, 10, 0)), 0) << "clock set back";
}

TEST(VentanaAusenciaTest, ClockTextsSayTheDayWhenItIsNotToday) {
    const CalendarTime now = at(7, 9, 5);
    struct Case {
        CalendarTime t;
        const char* es;
        const char* en;
    };
    // Days go by the calendar, not by 24 hours: 23:59 on the 6th is only 9 h 6 min before now, yet
    // it is yesterday. Seconds are dropped, so 0:04:59 reads 00:04. Further off, Spanish puts the
    // day first and English the month.
    const Case cases[] = {
        {at(7, 0, 4, 59), "00:04", "00:04"},
        {at(6, 23, 59), "ayer 23:59", "yesterday 23:59"},
        {at(8, 0, 0), "mañana 00:00", "tomorrow 00:00"},
        {at(5, 16, 42), "5/3 16:42", "3/5 16:42"},
        {at(9, 16, 42), "9/3 16:42", "3/9 16:42"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(horaDelDia(c.t, now, true), c.es);
        EXPECT_EQ(horaDelDia(c.t, now, false), c.en);
    }
}

TEST(VentanaAusenciaTest, SpansToTheSecondUnderAnHourThenToTheMinute) {
    // Negative spans read as zero and zero parts are left out, as in "1 h". From an hour up,
    // seconds are cut, not rounded: 11579 s is 3 h 12 min 59 s and shows 12 min.
    const std::pair<std::int64_t, const char*> cases[] = {
        {-5, "0 s"},           {59, "59 s"},  {60, "1 min"},         {265, "4 min 25 s"},
        {3599, "59 min 59 s"}, {3600, "1 h"}, {11579, "3 h 12 min"},
    };
    for (const auto& [seconds, want] : cases)
        EXPECT_EQ(duracion(seconds), want) << seconds;
}

} // namespace
} // namespace greenrow
