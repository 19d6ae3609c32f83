// Tests of the pot record text: its exact form, the round trip, and the texts it refuses.
#include "garden/DateMacetas.hpp"

#include <gtest/gtest.h>
#include <random>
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

// Damaged saves come in every shape: mutated records (bytes dropped, doubled, flipped, cut)
// must read as a record or as nothing, never crash, and any record read writes back the
// same text it reads as.
TEST(MacetaTest, DamagedRecordsNeverCrashAndReadRecordsRoundTrip) {
    Maceta m;
    m.Vacio = false;
    m.IdPlant = 7;
    m.FechaFin = "2021/3/7 9:5:0";
    m.Vida = 40.25f;
    m.Agua = 1.0f / 3.0f;
    m.Fertilizante = 12.5f;
    m.FactoMultVida = -1.0f;
    m.HoraGuardado = *CalendarTime::parse("2021-03-07 09:00:00");
    const std::string good = m.toText();
    std::mt19937 random(20211214);
    int read = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text = good;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 4) {
            case 0:
                text.erase(at, 1 + random() % 3);
                break;
            case 1:
                text.insert(at, 1, static_cast<char>(random() % 256));
                break;
            case 2:
                text[at] = static_cast<char>(random() % 256);
                break;
            default:
                text.resize(at);
                break;
            }
        }
        if (const auto parsed = Maceta::fromText(text)) {
            ++read;
            const auto again = Maceta::fromText(parsed->toText());
            ASSERT_TRUE(again.has_value()) << text;
            EXPECT_EQ(again->toText(), parsed->toText()) << text;
        }
    }
    EXPECT_GT(read, 0); // some damage (a digit changed) still reads
}

} // namespace
} // namespace greenrow
