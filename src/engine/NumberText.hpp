// NumberText: the game's number text forms and their strict parsers, in one place so no
// component formats numbers on its own. '.' is the decimal point whatever the locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace greenrow::text {

// Shown on screen: 7 significant digits, trailing zeros dropped; fixed notation when the
// decimal exponent e satisfies -5 < e < 7, else "1.234568E+08". -0 gives "0".
// NaN -> "NaN", infinities -> "Infinity" / "-Infinity".
std::string formatFloat(float v);
// Stored: the same style with the fewest significant digits (1..9) that read back to the
// very same float, so a saved value never drifts. -0 is written as "0" (reads back as +0).
std::string formatStoredFloat(float v);
std::string formatInt(std::int64_t v);
std::string formatBool(bool v); // "True" / "False"
// At least two digits: 9 -> "09", 123 -> "123", -5 -> "-05".
std::string format00(std::int64_t v);
// "##0.#": at most one decimal, rounded half away from zero, no trailing ".0", never "-0".
std::string formatHashZeroDotHash(double v);
// 12.5 -> 12, 13.5 -> 14, -2.5 -> -2; saturates at the int64 range; NaN -> 0.
std::int64_t roundHalfEven(double v);

// Strict: optional '-', decimal digits only, within int32.
std::optional<std::int32_t> parseInt(std::string_view s);
// Strict: optional '-', digits, optional ".digits", optional exponent (E/e, optional sign).
// Refuses blanks, "+", hex, "nan", "inf" and values that overflow float.
std::optional<float> parseFloat(std::string_view s);
// "True" / "False", any case; nothing else.
std::optional<bool> parseBool(std::string_view s);

} // namespace greenrow::text
