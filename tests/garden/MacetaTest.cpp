// Tests of the pot record text: its exact form, the round trip, and the texts it refuses.
#include "garden/DateMacetas.hpp"

#include <gtest/gtest.h>
#include <string>

namespace greenrow {
namespace {

const std::string kSep = "\xC2\xBA"; // U+00BA

std::string joined(std::initializer_list<std::string> fields) {
    std::string out;
    for (const auto& f : fields)
        out += (&f == fields.begin() ? "" : kSep) + f;
    return out;
}

CalendarTime at(int y, int mo, int d, int h, int mi, int s, int us = 0) {
    return CalendarTime::fromCivil(y, mo, d, h, mi, s, us).value_or(CalendarTime());
}

TEST(MacetaTest, EmptyRecordTextIsExact) {
    Maceta m;
    m.HoraGuardado = at(2021, 3, 7, 9, 5, 0);
    EXPECT_EQ(m.toText(),
              joined({"True", "0", " 2000/1/1 0:0:0", "0", "0", "0", "0", "2021-03-07 09:05:00"}));
}

TEST(MacetaTest, RoundTripKeepsEveryFieldAndIgnoresExtraFields) {
    Maceta m;
    m.Vacio = false;
    m.IdPlant = -7;
    m.FechaFin = "2021/3/7 9:5:0";
    m.Vida = 0.1f;
    m.Agua = -1.0e-7f;
    m.Fertilizante = 37.5f;
    m.FactoMultVida = 123456.79f;
    m.HoraGuardado = at(2021, 12, 31, 23, 59, 59, 900'000); // the fraction is not stored
    const std::string text = m.toText();
    EXPECT_NE(text.find("False" + kSep + "-7" + kSep + "2021/3/7 9:5:0" + kSep), std::string::npos);

    for (const std::string& t : {text, text + kSep + "extra" + kSep + "", text + kSep}) {
        const auto back = Maceta::fromText(t);
        ASSERT_TRUE(back.has_value()) << t;
        EXPECT_FALSE(back->Vacio);
        EXPECT_EQ(back->IdPlant, -7);
        EXPECT_EQ(back->FechaFin, m.FechaFin);
        EXPECT_EQ(back->Vida, m.Vida);
        EXPECT_EQ(back->Agua, m.Agua);
        EXPECT_EQ(back->Fertilizante, m.Fertilizante);
        EXPECT_EQ(back->FactoMultVida, m.FactoMultVida);
        EXPECT_EQ(back->HoraGuardado, m.HoraGuardado.withoutFraction());
        EXPECT_EQ(back->toText(), text); // a saved record never drifts
    }
}

TEST(MacetaTest, RefusesShortOrUnparsableTextsButKeepsTheEndTimeAsText) {
    const std::string time = "2021-03-07 09:05:00";
    const std::string refused[] = {
        "",
        joined({"True", "0", " 2000/1/1 0:0:0", "0", "0", "0", "0"}), // seven fields
        joined({"Yes", "0", "x", "0", "0", "0", "0", time}),
        joined({"True", "0.5", "x", "0", "0", "0", "0", time}),
        joined({"True", "0", "x", "nan", "0", "0", "0", time}),
        joined({"True", "0", "x", "0", " 1", "0", "0", time}),
        joined({"True", "0", "x", "0", "0", "1e99", "0", time}),
        joined({"True", "0", "x", "0", "0", "0", "", time}),
        joined({"True", "0", "x", "0", "0", "0", "0", "2021-02-30 00:00:00"}),
        // The separator is the two-byte character, not its second byte or a lookalike.
        "True\xBA"
        "0\xBA x\xBA"
        "0\xBA"
        "0\xBA"
        "0\xBA"
        "0\xBA" +
            time,
        "True#0# x#0#0#0#0#" + time,
    };
    for (const auto& t : refused)
        EXPECT_FALSE(Maceta::fromText(t).has_value()) << t;

    const auto kept =
        Maceta::fromText(joined({"true", "3", "not a time", "1", "2", "3", "4", time}));
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(kept->Vacio);
    EXPECT_EQ(kept->FechaFin, "not a time");
}

} // namespace
} // namespace greenrow
