// NumberText: the game's number text forms and their strict parsers (see NumberText.hpp).
// Everything goes through std::to_chars / std::from_chars, which ignore the C locale.
#include "engine/NumberText.hpp"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace greenrow::text {
namespace {

// A finite, non-zero value as significant decimal digits d1 d2 ... and the exponent of d1.
struct Decimal {
    bool negative = false;
    std::string digits; // no leading zero; trailing zeros dropped
    int exponent = 0;
};

// Splits to_chars scientific output ("-1.2345e+07") into digits and exponent.
Decimal splitScientific(std::string_view sci) {
    Decimal d;
    std::size_t i = 0;
    if (sci[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < sci.size() && sci[i] != 'e'; ++i) {
        if (sci[i] != '.') {
            d.digits.push_back(sci[i]);
        }
    }
    ++i; // 'e'
    const bool negExp = sci[i] == '-';
    ++i;
    int e = 0;
    std::from_chars(sci.data() + i, sci.data() + sci.size(), e);
    d.exponent = negExp ? -e : e;
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    return d;
}

// Fixed notation when -5 < exponent < 7, else "d.dddE+XX" with a signed two-digit exponent.
// `digits` has no leading or trailing zero (at most 9 of them: a float's shortest form).
std::string layout(bool negative, std::string_view digits, int e) {
    // Longest: "-0.0000" + 9 digits, or "-d." + 8 digits + "E-45".
    std::array<char, 32> buf{};
    char* out = buf.data();
    if (negative) {
        *out++ = '-';
    }
    const int n = static_cast<int>(digits.size());
    auto put = [&out](std::string_view part) {
        for (char c : part) {
            *out++ = c;
        }
    };
    auto zeros = [&out](int count) {
        for (int i = 0; i < count; ++i) {
            *out++ = '0';
        }
    };
    if (e > -5 && e < 7) {
        if (e < 0) {
            put("0.");
            zeros(-e - 1);
            put(digits);
        } else if (n <= e + 1) {
            put(digits);
            zeros(e + 1 - n);
        } else {
            put(digits.substr(0, static_cast<std::size_t>(e + 1)));
            *out++ = '.';
            put(digits.substr(static_cast<std::size_t>(e + 1)));
        }
        return std::string(buf.data(), out);
    }
    *out++ = digits[0];
    if (n > 1) {
        *out++ = '.';
        put(digits.substr(1));
    }
    *out++ = 'E';
    *out++ = e < 0 ? '-' : '+';
    const int mag = e < 0 ? -e : e;
    if (mag < 10) {
        *out++ = '0';
    }
    out = std::to_chars(out, buf.data() + buf.size(), mag).ptr;
    return std::string(buf.data(), out);
}

std::string layout(const Decimal& d) {
    return layout(d.negative, d.digits, d.exponent);
}

// The digits of `n` (1..8 of them) with trailing zeros dropped.
std::string_view digitsOf(std::uint64_t n, std::array<char, 24>& buf) {
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), n);
    std::string_view d(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
    while (d.size() > 1 && d.back() == '0') {
        d.remove_suffix(1);
    }
    return d;
}

// A finite, non-zero float to seven significant digits, rounded once from its exact value,
// ties away from zero. to_chars rounds the exact value correctly too, but ties to even; a
// float is an exact tie only when its exact expansion has exactly 8 significant digits,
// the last a 5, and those few are found and rounded here on the integer itself.
std::string sevenDigits(float v) {
    const auto bits = std::bit_cast<std::uint32_t>(v);
    const bool negative = (bits >> 31) != 0;
    const std::uint32_t biased = (bits >> 23) & 0xFFu;
    std::uint32_t m = bits & 0x7F'FFFFu;
    int e = -149; // v = m * 2^e
    if (biased != 0) {
        m |= 0x80'0000u;
        e = static_cast<int>(biased) - 150;
    }
    const int tz = std::countr_zero(m);
    m >>= tz;
    e += tz;
    // With m odd and k = -e >= 0, the exact value is m * 5^k / 10^k: its digits are those
    // of m * 5^k, which stays below 10^8 only for k <= 11. With e > 0 there is no tie: a tie
    // T * 10^p (T odd, 8 digits) has p = e, so m = T * 5^e > 2^24, more than a mantissa.
    if (e <= 0 && e >= -11) {
        std::uint64_t n = m;
        for (int k = 0; k < -e; ++k) {
            n *= 5;
        }
        if (n >= 10'000'000 && n < 100'000'000 && n % 10 == 5) {
            std::uint64_t up = n / 10 + 1;
            int exponent = 7 + e;
            if (up == 10'000'000) {
                up = 1'000'000;
                ++exponent;
            }
            std::array<char, 24> buf{};
            return layout(negative, digitsOf(up, buf), exponent);
        }
    }
    // "d.dddddde+XX": seven digits and the exponent.
    std::array<char, 32> sci{};
    const auto r = std::to_chars(sci.data(), sci.data() + sci.size(), std::fabs(v),
                                 std::chars_format::scientific, 6);
    std::array<char, 8> digits{};
    digits[0] = sci[0];
    for (std::size_t i = 0; i < 6; ++i) {
        digits[i + 1] = sci[i + 2];
    }
    std::size_t count = 7;
    while (count > 1 && digits[count - 1] == '0') {
        --count;
    }
    int exponent = 0;
    std::from_chars(sci.data() + 10, r.ptr, exponent);
    if (sci[9] == '-') {
        exponent = -exponent;
    }
    return layout(negative, std::string_view(digits.data(), count), exponent);
}

std::optional<std::string> nonFiniteOrZero(float v) {
    if (std::isnan(v)) {
        return "NaN";
    }
    if (std::isinf(v)) {
        return v < 0 ? "-Infinity" : "Infinity";
    }
    if (v == 0.0f) {
        return "0"; // -0 included
    }
    return std::nullopt;
}

std::string toChars(auto v, auto... formatArgs) {
    // Big enough for the exact expansion of any float, or any double in fixed form.
    std::array<char, 1100> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, formatArgs...);
    return std::string(buf.data(), r.ptr);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string formatFloat(float v) {
    if (auto special = nonFiniteOrZero(v)) {
        return *special;
    }
    return sevenDigits(v);
}

std::string formatStoredFloat(float v) {
    if (auto special = nonFiniteOrZero(v)) {
        return *special;
    }
    // Shortest digits that read back to the same float (at most 9 for any float).
    return layout(splitScientific(toChars(v, std::chars_format::scientific)));
}

std::string formatInt(std::int64_t v) {
    return toChars(v);
}

std::string formatBool(bool v) {
    return v ? "True" : "False";
}

std::string format00(std::int64_t v) {
    std::string out;
    // Magnitude in unsigned so the smallest int64 has one.
    std::uint64_t mag = static_cast<std::uint64_t>(v);
    if (v < 0) {
        out.push_back('-');
        mag = ~mag + 1;
    }
    if (mag < 10) {
        out.push_back('0');
    }
    return out + toChars(mag);
}

std::string formatHashZeroDotHash(double v) {
    if (std::isnan(v)) {
        return "NaN";
    }
    if (std::isinf(v)) {
        return v < 0 ? "-Infinity" : "Infinity";
    }
    const double mag = std::fabs(v);
    double whole = 0.0;
    const double frac = std::modf(mag, &whole); // exact
    std::string out;
    // x.25 and x.75 are the only exact ties at one decimal a binary value can hold; to_chars
    // rounds those to even, so they are rounded away from zero here. Every other value is
    // rounded correctly from its exact binary value by to_chars.
    if (frac == 0.25 || frac == 0.75) {
        out = toChars(whole, std::chars_format::fixed, 0) + (frac == 0.25 ? ".3" : ".8");
    } else {
        out = toChars(mag, std::chars_format::fixed, 1);
    }
    if (out.size() >= 2 && out.compare(out.size() - 2, 2, ".0") == 0) {
        out.resize(out.size() - 2);
    }
    if (v < 0 && out != "0") {
        out.insert(out.begin(), '-');
    }
    return out;
}

std::int64_t roundHalfEven(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    constexpr double twoTo63 = 9223372036854775808.0;
    if (v >= twoTo63) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (v <= -twoTo63) {
        return std::numeric_limits<std::int64_t>::min();
    }
    // Independent of the floating-point rounding mode; v - floor(v) is exact.
    const double low = std::floor(v);
    const double rest = v - low;
    double r = low;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(low, 2.0) != 0.0)) {
        r = low + 1.0;
    }
    if (r >= twoTo63) { // only reachable by rounding up just below 2^63, which is integral
        return std::numeric_limits<std::int64_t>::max();
    }
    return static_cast<std::int64_t>(r);
}

std::optional<std::int32_t> parseInt(std::string_view s) {
    const std::size_t start = (!s.empty() && s[0] == '-') ? 1 : 0;
    if (start == s.size()) {
        return std::nullopt;
    }
    for (std::size_t i = start; i < s.size(); ++i) {
        if (!isDigit(s[i])) {
            return std::nullopt;
        }
    }
    std::int32_t v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
        return std::nullopt;
    }
    return v;
}

std::optional<float> parseFloat(std::string_view s) {
    // Check the grammar first: from_chars alone would take "inf", "nan", "1." and ".5".
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (negative) {
        ++i;
    }
    auto digitRun = [&] {
        const std::size_t from = i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
        }
        return i - from;
    };
    // Decimal exponent of the first significant digit, to tell overflow from underflow.
    long long magnitude = 0;
    bool seenNonZero = false;
    const std::size_t intStart = i;
    const std::size_t intDigits = digitRun();
    if (intDigits == 0) {
        return std::nullopt;
    }
    for (std::size_t k = intStart; k < intStart + intDigits; ++k) {
        if (s[k] != '0') {
            magnitude = static_cast<long long>(intStart + intDigits - k) - 1;
            seenNonZero = true;
            break;
        }
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        const std::size_t fracStart = i;
        const std::size_t fracDigits = digitRun();
        if (fracDigits == 0) {
            return std::nullopt;
        }
        for (std::size_t k = fracStart; !seenNonZero && k < fracStart + fracDigits; ++k) {
            if (s[k] != '0') {
                magnitude = -static_cast<long long>(k - fracStart) - 1;
                seenNonZero = true;
            }
        }
    }
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negExp = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negExp = s[i] == '-';
            ++i;
        }
        const std::size_t expStart = i;
        if (digitRun() == 0) {
            return std::nullopt;
        }
        for (std::size_t k = expStart; k < i; ++k) {
            exponent = std::min(exponent * 10 + (s[k] - '0'), 1'000'000'000LL); // saturates
        }
        if (negExp) {
            exponent = -exponent;
        }
    }
    if (i != s.size()) {
        return std::nullopt;
    }
    float v = 0.0f;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Too small for a float reads as zero; too large is refused.
        if (!seenNonZero || magnitude + exponent < 0) {
            return negative ? -0.0f : 0.0f;
        }
        return std::nullopt;
    }
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
        return std::nullopt;
    }
    return v;
}

std::optional<bool> parseBool(std::string_view s) {
    auto equalsNoCase = [s](std::string_view word) {
        if (s.size() != word.size()) {
            return false;
        }
        for (std::size_t i = 0; i < s.size(); ++i) {
            const char c =
                (s[i] >= 'A' && s[i] <= 'Z') ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
            if (c != word[i]) {
                return false;
            }
        }
        return true;
    };
    if (equalsNoCase("true")) {
        return true;
    }
    if (equalsNoCase("false")) {
        return false;
    }
    return std::nullopt;
}

} // namespace greenrow::text
