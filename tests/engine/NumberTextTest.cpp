// Tests of the game's number texts: display and stored float forms, integer forms, rounding,
// and the strict parsers.
#include "engine/NumberText.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace greenrow::text {
namespace {

// Checks the texts of floats, doubles, integers and booleans against tables of worked values, and
// the float writers also against slow, separate calculations over large sets of bit patterns. One
// reference works out the seven-digit display text from the exact decimal expansion; two other
// helpers together show that a stored text is as short as an exact read-back allows. Both float
// forms are fed to parseFloat as well, so writers and parser must share one grammar. The last test
// repeats some checks under another process-wide locale and then restores the old one.
TEST(NumberTextTest, FormatFloatShowsSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {25.0f, "25"},
        {12.5f, "12.5"},
        {1.0f / 3.0f, "0.3333333"},
        {70.00001f, "70.00001"},
        {1e7f, "1E+07"},
        {123456789.0f, "1.234568E+08"},
        {0.0001f, "0.0001"}, // exactly 9.99999974...E-05: the rounded value decides the form
        {0.00009f, "9E-05"},
        {-0.0f, "0"},
        {-1.5f, "-1.5"},
        {100.0f, "100"},
        {9999999.0f, "9999999"},
        {0.1f, "0.1"},
        {1234566.5f, "1234567"}, // exact tie: away from zero
        {-1234566.5f, "-1234567"},
        {0.00012345678f, "0.0001234568"},
        {1.5e-5f, "1.5E-05"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        // A failure prints the bit pattern, which tells neighbouring floats apart where their
        // decimal texts could look the same.
        EXPECT_EQ(formatFloat(c.value), c.text) << std::bit_cast<std::uint32_t>(c.value);
    }
}

// The display form worked out the slow way: the float's exact decimal expansion (to_chars
// with 120 digits), rounded once to 7 significant digits, ties away from zero, then laid out.
std::string referenceFormatFloat(float v) {
    // NaN and the infinities leave first, because to_chars writes them as words and the digit loop
    // below would find no mantissa or exponent in them.
    if (std::isnan(v)) {
        return "NaN";
    }
    if (std::isinf(v)) {
        return v < 0 ? "-Infinity" : "Infinity";
    }
    // True for -0 too, so both zeros are written without a sign.
    if (v == 0.0f) {
        return "0";
    }
    char buf[200];
    // No float has more than 112 significant digits, so 120 places after the point give the exact
    // value and to_chars rounds nothing. The only rounding is the one done below.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 120);
    const std::string sci(buf, r.ptr);
    const bool negative = sci[0] == '-';
    std::string digits;
    std::size_t i = negative ? 1 : 0;
    for (; sci[i] != 'e'; ++i) {
        if (sci[i] != '.') {
            digits.push_back(sci[i]);
        }
    }
    // The part after 'e' has a sign and leading zeros, such as "-05", which stoi reads as -5.
    int exponent = std::stoi(sci.substr(i + 1));
    // As the expansion is exact, the eighth digit alone decides: 5 or more is a tie or above it.
    // The sign is kept apart, so negative values also move away from zero. 1234566.5 has the
    // digits 12345665 and becomes 1234567.
    const bool up = digits[7] >= '5';
    digits.resize(7);
    if (up) {
        // Carries through trailing nines: 1299999 becomes 1300000. If all seven are nines, k
        // reaches 0, the digits become 1000000 and the exponent grows by one.
        std::size_t k = 7;
        while (k > 0 && digits[k - 1] == '9') {
            digits[--k] = '0';
        }
        if (k == 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[k - 1];
        }
    }
    // Keeps at least one digit. For 25 the seven digits 2500000 shrink to "25", while the exponent
    // stays 1.
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    std::string out = negative ? "-" : "";
    const int n = static_cast<int>(digits.size());
    // The exponent is tested after rounding. 0.0001f is really 9.9999997...E-05 with exponent -5,
    // but rounds to 1 with exponent -4 and so gets the fixed form.
    if (exponent > -5 && exponent < 7) {
        if (exponent < 0) {
            // Exponent -4 puts three zeros after the point, as in 0.0001234568.
            out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else if (n <= exponent + 1) {
            // All digits lie before the point, and zeros fill up to the units: for 100 the digit
            // "1" with exponent 2 gets two of them.
            out += digits + std::string(static_cast<std::size_t>(exponent + 1 - n), '0');
        } else {
            // The point goes after exponent + 1 digits: "125" with exponent 1 becomes 12.5.
            out += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                   digits.substr(static_cast<std::size_t>(exponent + 1));
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (n > 1) {
        out += "." + digits.substr(1);
    }
    // The exponent is written with at least two digits, so 5 becomes "05" and 38 stays as it is.
    const int mag = std::abs(exponent);
    return out + (exponent < 0 ? "E-" : "E+") + (mag < 10 ? "0" : "") + std::to_string(mag);
}

// Every float the checks below pick gives the reference's text: runs of neighbouring bit
// patterns where the digit count or the form changes (around each power of ten and binade
// edge), floats that are exact ties at 7 digits, a stride over all patterns, and random ones.
TEST(NumberTextTest, FormatFloatMatchesTheExactExpansionEverywhere) {
    std::vector<std::uint32_t> patterns;
    // Floats of one sign that are neighbours in value are neighbours as bit patterns, so counting
    // the pattern visits them in order. The min keeps the start from wrapping below zero, and
    // setting the top bit adds the negative twin.
    auto run = [&](float centre, std::uint32_t halfWidth) {
        const auto c = std::bit_cast<std::uint32_t>(centre);
        for (std::uint32_t b = c - std::min(c, halfWidth); b <= c + halfWidth; ++b) {
            patterns.push_back(b);
            patterns.push_back(b | 0x8000'0000u);
        }
    };
    // These powers span the floats from the smallest denormal, about 1.4E-45, to the largest,
    // about 3.4E+38.
    for (int p = -45; p <= 38; ++p) {
        // 9999999.5 x 10^(p-6) rounds up to the next power of ten: the carry into a new digit.
        run(static_cast<float>(9.9999995 * std::pow(10.0, p)), 300);
        run(static_cast<float>(std::pow(10.0, p)), 300);
    }
    for (std::uint32_t b = 0; b < 0x7F80'0000u; b += 0x80'0000u) {
        patterns.push_back(b); // every binade's first and last float
        // At 0 there is no binade below, and subtracting 1 would wrap to the highest pattern, so 0
        // is added twice instead.
        patterns.push_back(b - (b != 0 ? 1 : 0));
    }
    // Exact ties: m * 2^-k whose exact digits m * 5^k have 8 digits, the last a 5.
    for (int k = 0; k <= 11; ++k) {
        // m / 2^k equals m * 5^k / 10^k, so the value has the digits of m * 5^k. With k = 1 and m
        // = 2469133 these are 12345665, the value 1234566.5. The outer loop ends at 11 because
        // 5^12 already has nine digits.
        std::uint64_t five = 1;
        for (int i = 0; i < k; ++i) {
            five *= 5;
        }
        std::vector<std::uint32_t> ties;
        // Only odd m can give a product ending in 5. Below 2^24 every integer is an exact float,
        // and scaling by a power of two keeps it exact, so the tie is a true one.
        for (std::uint64_t m = 1; m < (1u << 24); m += 2) {
            const std::uint64_t n = m * five;
            if (n >= 10'000'000 && n < 100'000'000 && n % 10 == 5)
                ties.push_back(std::bit_cast<std::uint32_t>(std::ldexp(float(m), -k)));
        }
        // Guards against a k that silently adds nothing to the check.
        ASSERT_FALSE(ties.empty()) << k;
        // Thins each list to at most 3000 values spread evenly over it.
        const std::size_t stride = ties.size() / 3000 + 1; // the first and the last included
        for (std::size_t i = 0; i < ties.size(); i += stride)
            patterns.push_back(ties[i]);
        patterns.push_back(ties.back());
    }
    // The counter has 64 bits, since a 32-bit one could never exceed the limit and the loop would
    // not end. The step leaves about 430,000 patterns.
    for (std::uint64_t b = 0; b <= 0xFFFF'FFFFu; b += 9'973) {
        patterns.push_back(static_cast<std::uint32_t>(b));
    }
    // A fixed seed gives the same sequence on every run, so a failing pattern can be found again.
    std::mt19937 random(20261223);
    for (int i = 0; i < 200'000; ++i) {
        patterns.push_back(static_cast<std::uint32_t>(random()));
    }
    for (std::uint32_t bits : patterns) {
        const float v = std::bit_cast<float>(bits);
        ASSERT_EQ(formatFloat(v), referenceFormatFloat(v)) << bits;
    }
}

TEST(NumberTextTest, FormatStoredFloatIsTheShortestExactText) {
    struct Case {
        float value;
        const char* text;
    };
    // Here the digit count follows the value: 1/3 needs eight digits to read back, while the
    // smallest denormal needs one, where the display form writes seven.
    const Case cases[] = {
        {1.0f / 3.0f, "0.33333334"},
        {0.1f, "0.1"},
        {25.0f, "25"},
        {1e7f, "1E+07"},
        {16777216.0f, "1.6777216E+07"},
        {70.00001f, "70.00001"},
        {0.0001f, "0.0001"},
        {0.00009f, "9E-05"},
        {-0.0f, "0"},
        {9999999.0f, "9999999"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatStoredFloat(c.value), c.text) << std::bit_cast<std::uint32_t>(c.value);
    }
}

// Fewest significant digits (found by brute force, independently of the formatter) with which
// a float reads back exactly.
int fewestExactDigits(float v) {
    // Nine significant digits are enough for any finite float, so -1 is not reached for one. A
    // candidate may round up past the largest float, as 3.403e+38 does; from_chars then leaves
    // back at 0 and the next length is tried.
    for (int digits = 1; digits <= 9; ++digits) {
        char buf[64];
        // The precision counts the digits after the point, and one more stands before it, hence
        // digits - 1.
        const auto w =
            std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
        float back = 0.0f;
        std::from_chars(buf, w.ptr, back);
        if (back == v) {
            return digits;
        }
    }
    return -1;
}

int significantDigits(const std::string& text) {
    int count = 0;
    bool started = false;
    for (char c : text) {
        if (c == 'E') {
            break;
        }
        // Zeros before the first other digit only place the point, so "0.0001" has one significant
        // digit.
        if (c >= '1' && c <= '9') {
            started = true;
        }
        if (started && c >= '0' && c <= '9') {
            ++count;
        }
    }
    // Trailing zeros of an integer in fixed form are not significant.
    if (text.find_first_of(".E") == std::string::npos) {
        // "100" is counted as three above and loses two here, which matches the single digit that
        // fewestExactDigits finds.
        for (auto it = text.rbegin(); it != text.rend() && *it == '0'; ++it) {
            --count;
        }
    }
    return count;
}

TEST(NumberTextTest, StoredFloatsReadBackBitIdentical) {
    std::vector<std::uint32_t> patterns;
    for (std::uint64_t bits = 0; bits <= 0xFFFF'FFFFu; bits += 40'009) { // odd stride: all bytes
        patterns.push_back(static_cast<std::uint32_t>(bits));
    }
    for (std::uint32_t bits = 0; bits < 3000; ++bits) { // smallest denormals
        patterns.push_back(bits);
        patterns.push_back(bits | 0x8000'0000u);
    }
    for (std::uint32_t bits : {0x007F'FFFFu, 0x0080'0000u, 0x7F7F'FFFFu, 0x3F80'0000u, 0x4B80'0000u,
                               0x4B7F'FFFFu}) { // edges of binades and ranges
        patterns.push_back(bits);
        patterns.push_back(bits | 0x8000'0000u);
    }
    int checked = 0;
    for (std::uint32_t bits : patterns) {
        const float v = std::bit_cast<float>(bits);
        // NaN and the infinities have texts, but parseFloat refuses them, so there is no round
        // trip to check.
        if (!std::isfinite(v)) {
            continue;
        }
        const std::string stored = formatStoredFloat(v);
        const auto back = parseFloat(stored);
        ASSERT_TRUE(back) << stored;
        if (v == 0.0f) {
            EXPECT_EQ(*back, 0.0f) << stored; // -0 is stored as "0" and reads back as +0
        } else {
            // Comparing bits asks for the very same float. The next check makes sure this was not
            // bought with more digits than needed.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), bits) << stored;
            ASSERT_EQ(significantDigits(stored), fewestExactDigits(v)) << stored;
        }
        // The display form is in the same grammar and reads back to within its rounding.
        const std::string shown = formatFloat(v);
        const auto shownBack = parseFloat(shown);
        ASSERT_TRUE(shownBack) << shown;
        // Seven digits are off by at most 5 parts in ten million, and reading back adds a smaller
        // error, so one part in a million is enough room.
        EXPECT_NEAR(*shownBack, v, std::fabs(v) * 1e-6) << shown;
        ++checked;
    }
    // The patterns come to more than 110,000 finite values. This fails if the loop ever skips most
    // of them.
    EXPECT_GT(checked, 100'000);
}

TEST(NumberTextTest, IntegerAndBoolForms) {
    EXPECT_EQ(formatInt(0), "0");
    EXPECT_EQ(formatInt(-42), "-42");
    EXPECT_EQ(formatInt(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(formatBool(true), "True");
    EXPECT_EQ(formatBool(false), "False");

    struct Case {
        std::int64_t value;
        const char* text;
    };
    // The sign does not count towards the two digits, so -5 becomes "-05". The smallest value has
    // no positive counterpart in 64 bits and must still come out right.
    const Case twoDigits[] = {
        {0, "00"},
        {9, "09"},
        {10, "10"},
        {123, "123"},
        {-5, "-05"},
        {-10, "-10"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& c : twoDigits) {
        EXPECT_EQ(format00(c.value), c.text) << c.value;
    }
}

TEST(NumberTextTest, HashZeroDotHashRoundsOnceHalfAwayFromZero) {
    struct Case {
        double value;
        const char* text;
    };
    // One decimal at most, left out when it is zero, so 9.96 carries to "10". The exact binary
    // value decides what is a tie: 0.25 is one and goes up, 0.35 lies just below and goes down. A
    // result of zero loses its sign, and 1e20 is beyond any 64-bit integer.
    const Case cases[] = {
        {12.5, "12.5"},
        {40.0, "40"},
        {3.14, "3.1"},
        {0.25, "0.3"},
        {0.75, "0.8"},
        {2.25, "2.3"},
        {-0.25, "-0.3"},
        {0.0, "0"},
        {-0.0, "0"},
        {-0.04, "0"},
        {-0.05, "-0.1"}, // exactly -0.05000000000000000277
        {0.35, "0.3"},   // exactly 0.34999999999999997780
        {0.45, "0.5"},   // exactly 0.45000000000000001110
        {9.96, "10"},
        {-9.96, "-10"},
        {0.049999, "0"},
        {1e20, "100000000000000000000"},
        {1234567.89, "1234567.9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatHashZeroDotHash(c.value), c.text) << c.value;
    }
}

TEST(NumberTextTest, RoundHalfEven) {
    struct Case {
        double value;
        std::int64_t expected;
    };
    constexpr auto maxI = std::numeric_limits<std::int64_t>::max();
    constexpr auto minI = std::numeric_limits<std::int64_t>::min();
    // A tie goes to the even neighbour: 12.5 to 12, but 13.5 to 14. Values outside the 64-bit
    // range stop at its ends and NaN gives 0. The largest 64-bit integer has no exact double, so
    // 2^63 is the first double past the upper end.
    const Case cases[] = {
        {12.5, 12},
        {13.5, 14},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {-0.5, 0},
        {1.5, 2},
        {2.5000000001, 3},
        {-2.4999999999, -2},
        {0.49999999999999994, 0},                     // x + 0.5 would round this up
        {4503599627370497.0, 4503599627370497},       // 2^52 + 1: x + 0.5 would round to + 2
        {9223372036854774784.0, 9223372036854774784}, // largest double below 2^63
        {9223372036854775808.0, maxI},
        {1e300, maxI},
        {-9223372036854775808.0, minI},
        {-1e300, minI},
        {std::numeric_limits<double>::infinity(), maxI},
        {-std::numeric_limits<double>::infinity(), minI},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
    }
}

TEST(NumberTextTest, ParseIntIsStrict) {
    EXPECT_EQ(parseInt("0"), 0);
    EXPECT_EQ(parseInt("-0"), 0);
    EXPECT_EQ(parseInt("007"), 7);
    EXPECT_EQ(parseInt("2147483647"), 2147483647);
    EXPECT_EQ(parseInt("-2147483648"), std::numeric_limits<std::int32_t>::min());
    // The whole text must be an optional '-' and ASCII digits. Values one past either end of 32
    // bits are refused, not clamped, and so is a digit from another script.
    for (const char* text : {"", "-", "+1", " 1", "1 ", "0x10", "1e3", "1.0", "2147483648",
                             "-2147483649", "99999999999999999999", "--1", "1-", "١"}) {
        EXPECT_FALSE(parseInt(text)) << '"' << text << '"';
    }
}

TEST(NumberTextTest, ParseFloatIsStrict) {
    struct Case {
        const char* text;
        float value;
    };
    const Case accepted[] = {
        {"25", 25.0f},
        {"-1.5", -1.5f},
        {"0.1", 0.1f},
        {"1E+07", 1e7f},
        {"9E-05", 0.00009f},
        {"1e5", 1e5f},
        {"1.5e-3", 1.5e-3f},
        {"1E7", 1e7f},
        {"007.50", 7.5f},
        {"3.4028235E+38", std::numeric_limits<float>::max()},
        {"1E-45", std::numeric_limits<float>::denorm_min()},
        {"1E-50", 0.0f}, // too small for a float: zero, not an error
        {"0.33333334", 1.0f / 3.0f},
        {"0.3333333", 0.3333333f},
    };
    for (const auto& c : accepted) {
        const auto v = parseFloat(c.text);
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(*v, c.value) << c.text;
    }
    // -0 equals 0 in a comparison, so only the sign bit shows that the parser kept it.
    const auto negativeZero = parseFloat("-0");
    ASSERT_TRUE(negativeZero);
    EXPECT_TRUE(std::signbit(*negativeZero));

    // Digits are required on both sides of a point and after an exponent mark. Too large a value
    // is refused, although too small a one reads as zero above.
    for (const char* text : {"",
                             " ",
                             " 1",
                             "1 ",
                             "+1",
                             "0x1p3",
                             "0x10",
                             "nan",
                             "NaN",
                             "inf",
                             "Infinity",
                             "-Infinity",
                             "1.",
                             ".5",
                             "-.5",
                             "1e",
                             "1e+",
                             "1E+-5",
                             "3.5E+38",
                             "1E+39",
                             "3.4028236E+38",
                             "1e99999999999",
                             "--1",
                             "1,5",
                             "1.5f",
                             "1..5",
                             "e5",
                             "-",
                             "1_000"}) {
        EXPECT_FALSE(parseFloat(text)) << '"' << text << '"';
    }
}

TEST(NumberTextTest, ParseBool) {
    EXPECT_EQ(parseBool("True"), true);
    // An empty result would not equal false, so this also shows that the text was accepted.
    EXPECT_EQ(parseBool("FALSE"), false);
    EXPECT_EQ(parseBool("tRuE"), true);
    for (const char* text : {"", "1", "0", "yes", "True ", " False", "Tru", "Truee"}) {
        // This tests whether a value is present, not which one: a text wrongly read as false would
        // still fail here.
        EXPECT_FALSE(parseBool(text)) << '"' << text << '"';
    }
}

// A machine whose locale writes ',' as decimal point must not change the texts.
TEST(NumberTextTest, CommaLocaleChangesNothing) {
    // A null argument only asks for the current locale. The name is copied because later calls may
    // overwrite the buffer it is in.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* chosen = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        // A locale that is not installed gives null and changes nothing, so the skip below has
        // nothing to restore.
        if (std::setlocale(LC_ALL, name) != nullptr) {
            chosen = name;
            break;
        }
    }
    if (chosen == nullptr) {
        const char* path = std::getenv("LOCPATH");
        GTEST_SKIP() << "no locale with a decimal comma (de_DE or fr_FR, UTF-8) installed or "
                        "in LOCPATH ("
                     << (path != nullptr ? path : "unset")
                     << "); the build makes one in its locale folder with localedef when the "
                        "locales package is installed (scripts/install-deps.sh)";
    }
    EXPECT_EQ(formatFloat(12.5f), "12.5");
    EXPECT_EQ(formatStoredFloat(1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(formatHashZeroDotHash(3.14), "3.1");
    EXPECT_EQ(parseFloat("12.5"), 12.5f);
    EXPECT_FALSE(parseFloat("12,5"));
    // The locale belongs to the whole process. The checks above do not end the test when they
    // fail, so this line is still reached.
    std::setlocale(LC_ALL, previous.c_str());
}

} // namespace
} // namespace greenrow::text
