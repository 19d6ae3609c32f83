// Tests of the clock label and the save reset.
#include "state/CtrlTiempo.hpp"

#include "engine/NumberText.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "engine/ui/TextLabel.hpp"
#include "state/Delete_Date.hpp"
#include "state/Keys.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace greenrow {
namespace {

// Drives the clock label with controlled times and checks that the save reset leaves nothing
// behind. Times built here share one date, so a test can vary the time of day alone and compare
// the stored date with its midnight. The label is refreshed by a scene step, and a step of zero
// length is enough, since the time comes from the clock service and not from the frame time.
CalendarTime at(int h, int mi, int s, std::int32_t us = 0) {
    const auto t = CalendarTime::fromCivil(2021, 3, 7, h, mi, s, us);
    EXPECT_TRUE(t.has_value());
    return t.value_or(CalendarTime());
}

// A clock that moves one second on every reading and keeps what it gave, so a label built
// from several readings across a change of hour shows a time that was never read.
class DriftingClock : public Clock {
public:
    explicit DriftingClock(CalendarTime start) : next_(start) {}
    CalendarTime now() const override {
        // now() is const in the Clock interface, yet a reading must be recorded and the time moved
        // on, hence the mutable members.
        readings.push_back(next_);
        next_ = next_.addSeconds(1);
        return readings.back();
    }
    mutable std::vector<CalendarTime> readings;

private:
    mutable CalendarTime next_;
};

// The expected text comes from one reading, so it cannot mix the fields of two.
std::string shownAs(const CalendarTime& t) {
    return text::format00(t.hour()) + ":" + text::format00(t.minute()) + ":" +
           text::format00(t.second());
}

TEST(CtrlTiempoTest, ShowsTheTimeOfDayWithTwoDigitFields) {
    TestServices ts;
    Scene scene(ts.services());
    SceneObject& o = scene.createObject("Hora");
    TextLabel& label = o.addComponent<TextLabel>();
    CtrlTiempo& clock = o.addComponent<CtrlTiempo>();

    // One microsecond short of the next second: the label must cut the fraction off, not round up
    // to 21:05:08.
    ts.clock.set(at(21, 5, 7, 999999));
    scene.step(0.0);
    EXPECT_EQ(label.text(), "21:05:07");
    EXPECT_EQ(clock.FechaActual, at(0, 0, 0));

    struct Case {
        CalendarTime time;
        const char* shown;
    };
    const Case cases[] = {
        {at(0, 0, 9), "00:00:09"}, {at(12, 30, 0), "12:30:00"}, {at(23, 59, 59), "23:59:59"}};
    for (const Case& c : cases) {
        ts.clock.set(c.time);
        scene.step(0.0);
        EXPECT_EQ(label.text(), c.shown);
    }
    // The date is taken once, at creation.
    ts.clock.set(CalendarTime::fromCivil(2022, 1, 1).value_or(CalendarTime()));
    scene.step(0.0);
    // The clock now stands in 2022, but the stored date is still midnight of 7 March 2021.
    EXPECT_EQ(clock.FechaActual, at(0, 0, 0));
}

TEST(CtrlTiempoTest, ReadsTheClockOncePerFrameSoAnHourChangeCannotSplitTheLabel) {
    TestServices ts;
    // Three frames from here pass 13:00:00. Taking the hour at 12:59:59 and the rest one reading
    // later would show 12:00:00, which is no time the clock gave.
    DriftingClock drifting(at(12, 59, 58));
    // The scene gets a changed copy of the services; the clock is declared before the scene and so
    // outlives it.
    Services services = ts.services();
    services.clock = &drifting;
    Scene scene(services);
    SceneObject& o = scene.createObject("Hora");
    TextLabel& label = o.addComponent<TextLabel>();
    o.addComponent<CtrlTiempo>();

    for (int i = 0; i < 3; ++i) {
        scene.step(0.0);
        ASSERT_FALSE(drifting.readings.empty());
        EXPECT_EQ(label.text(), shownAs(drifting.readings.back()));
    }
}

TEST(Delete_DateTest, DeleteallEmptiesTheStore) {
    TestServices ts;
    Scene scene(ts.services());
    Delete_Date& reset = scene.createObject("Reset").addComponent<Delete_Date>();
    // Money, experience, a pot's record and the language cover the three value types; the language
    // choice is erased along with the progress.
    ts.store->setInt(keys::kDinero, 999);
    ts.store->setFloat(keys::kExp, 3.5f);
    ts.store->setString(keys::macetaNumero(4), "record");
    ts.store->setString(keys::kIdioma, "es");

    reset.Deleteall();
    EXPECT_TRUE(ts.store->contents().empty());
    EXPECT_FALSE(ts.store->hasKey(keys::kDinero));
    EXPECT_EQ(ts.store->getString(keys::macetaNumero(4)), "");
}

} // namespace
} // namespace greenrow
