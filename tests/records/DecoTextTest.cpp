// Tests of the decoration and colour texts: what the writers spell, and the strict readers
// that give nothing rather than a guess; and the id read from an object's name.
#include "records/DecoText.hpp"

#include "state/NameId.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

namespace greenrow {
namespace {

// The id comes first, then the four colour channels, joined by "#"; a whole float is written
// without a decimal point, so 1.0f becomes "1".
TEST(DecoTextTest, WritersSpellEveryFieldInTheDefaultFloatText) {
    EXPECT_EQ(writeDecoText(4, Colour{1.0f, 0.5f, 0.0f, 1.0f}), "4#1#0.5#0#1");
    EXPECT_EQ(writeColourText(Colour{0.1f, 0.25f, 1.0f, 0.2f}), "0.1#0.25#1#0.2");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each channel is brought into 0..1 before it is spelled, and a NaN becomes 0: 1.5 gives 1, -1
    // gives 0, 2 gives 1.
    EXPECT_EQ(writeColourText(Colour{1.5f, -1.0f, nan, 2.0f}), "1#0#0#1"); // always readable
    // The round trip compares floats exactly, so the text must keep enough digits for 0.3f to read
    // back as the same float. Id 2 is the last one a catalogue of 3 allows.
    const std::string written = writeDecoText(2, Colour{0.3f, 0.6f, 0.9f, 0.7f});
    const auto back = readDecoText(written, 3, AlphaField::Read);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, 2);
    EXPECT_EQ(back->colour, (Colour{0.3f, 0.6f, 0.9f, 0.7f}));
}

TEST(DecoTextTest, DecorationReaderRefusesEveryBadText) {
    constexpr std::size_t kCatalogue = 3;
    // Each text is read twice, once per alpha mode, and an empty optional means that the whole
    // text must be refused.
    struct Case {
        const char* text;
        std::optional<DecoText> pot;   // fields 2..4, alpha 1
        std::optional<DecoText> stand; // fields 2..5
    };
    const DecoText orange{2, {1.0f, 0.5f, 0.0f, 0.25f}};
    const DecoText orangePot{2, {1.0f, 0.5f, 0.0f, 1.0f}};
    // Finite channels out of range are clamped, while a channel that is no finite float refuses
    // the whole text: "1#1.5#-0.25#2#-3" reads as 1, 0, 1 with alpha 0, but "1#1#nan#1#1" gives
    // nothing. Ids run from 0 to 2 here, so "2#..." passes and "3#..." does not.
    const Case cases[] = {
        {"2#1#0.5#0#0.25", orangePot, orange},
        {"2#1#0.5#0#0.25#extra", orangePot, orange}, // fields past the colour are ignored
        {"2#1#0.5#0", orangePot, std::nullopt},      // a stand needs its alpha
        {"2#1#0.5", std::nullopt, std::nullopt},
        {"3#1#1#1#1", std::nullopt, std::nullopt}, // outside the catalogue
        {"-1#1#1#1#1", std::nullopt, std::nullopt},
        {"x#1#1#1#1", std::nullopt, std::nullopt},
        {"1.0#1#1#1#1", std::nullopt, std::nullopt},
        {"1#1#nan#1#1", std::nullopt, std::nullopt},
        {"1#1#1#inf#1", std::nullopt, std::nullopt},
        {"1#1#1#1e40#1", std::nullopt, std::nullopt},             // beyond float
        {"1#1#1#1#inf", DecoText{1, {1, 1, 1, 1}}, std::nullopt}, // a pot never reads alpha
        {"1#1.5#-0.25#2#-3", DecoText{1, {1, 0, 1, 1}}, DecoText{1, {1, 0, 1, 0}}}, // clamped
        {"1#1# 1#1#1", std::nullopt, std::nullopt},
        {"1##1#1#1", std::nullopt, std::nullopt},
        {"0", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    // Comparing has_value() first means the optionals are dereferenced only when both hold a
    // value; two empty ones count as equal.
    const auto same = [](const std::optional<DecoText>& a, const std::optional<DecoText>& b) {
        return a.has_value() == b.has_value() && (!a || (a->id == b->id && a->colour == b->colour));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(same(readDecoText(c.text, kCatalogue, AlphaField::One), c.pot));
        EXPECT_TRUE(same(readDecoText(c.text, kCatalogue, AlphaField::Read), c.stand));
    }
    // With a catalogue of size 0 even id 0 is out of range.
    EXPECT_FALSE(readDecoText("0#1#1#1#1", 0, AlphaField::Read)); // no catalogue at all
}

TEST(DecoTextTest, ColourReaderTakesThreeOrFourFields) {
    struct Case {
        const char* text;
        std::optional<Colour> pot;
        std::optional<Colour> stand;
    };
    // There is no id here, so the first field is red. Three fields are enough when alpha is fixed
    // at 1, but not when alpha must be read.
    const Case cases[] = {
        {"0.1#0.2#0.3#0.4", Colour{0.1f, 0.2f, 0.3f, 1.0f}, Colour{0.1f, 0.2f, 0.3f, 0.4f}},
        {"0.1#0.2#0.3", Colour{0.1f, 0.2f, 0.3f, 1.0f}, std::nullopt},
        {"1#1", std::nullopt, std::nullopt},
        {"1#zz#1#1", std::nullopt, std::nullopt},
        {"1#1#1#nan", Colour{1.0f, 1.0f, 1.0f, 1.0f}, std::nullopt}, // a pot never reads alpha
        {"-1#7#0.5#1.5", Colour{0.0f, 1.0f, 0.5f, 1.0f}, Colour{0.0f, 1.0f, 0.5f, 1.0f}},
        {"#", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readColourText(c.text, AlphaField::One), c.pot);
        EXPECT_EQ(readColourText(c.text, AlphaField::Read), c.stand);
    }
}

TEST(NameIdTest, TheIntegerBetweenTheFirstParentheses) {
    struct Case {
        const char* name;
        std::optional<std::int32_t> id;
    };
    // A minus sign is accepted and a space inside the parentheses is not. 99999999999 is above the
    // largest int32, 2147483647, so it gives nothing instead of a wrapped number.
    const Case cases[] = {
        {"Exibidor (3)", 3},
        {"Maceta (12)(4)", 12},
        {"Deco (-2)", -2},
        {"Exibidor", std::nullopt},
        {"Exibidor ()", std::nullopt},
        {"Exibidor (x)", std::nullopt},
        {"Exibidor ( 3)", std::nullopt},
        {"Exibidor (99999999999)", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(idFromName(c.name), c.id) << c.name;
}

} // namespace
} // namespace greenrow
