// 32-bit game numbers computed in 64 bits and brought back saturated, so no sum, product or
// counter of the game ever overflows.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace greenrow {

constexpr std::int32_t saturateInt32(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

constexpr std::int32_t addSaturated(std::int32_t a, std::int64_t b) {
    // b is at most 64-bit-wide; clamp it first so the sum itself cannot overflow.
    if (b > std::numeric_limits<std::int32_t>::max())
        b = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    if (b < std::numeric_limits<std::int32_t>::min())
        b = std::int64_t{std::numeric_limits<std::int32_t>::min()} - 1;
    return saturateInt32(std::int64_t{a} + b);
}

constexpr std::int32_t subSaturated(std::int32_t a, std::int64_t b) {
    return addSaturated(a, b == std::numeric_limits<std::int64_t>::min()
                               ? std::numeric_limits<std::int64_t>::max()
                               : -b);
}

constexpr std::int32_t mulSaturated(std::int32_t a, std::int32_t b) {
    return saturateInt32(std::int64_t{a} * std::int64_t{b});
}

// A float to int32 with floor, saturating; NaN gives 0.
inline std::int32_t floorToInt32(float v) {
    const float f = std::floor(v);
    if (std::isnan(f))
        return 0;
    if (f >= 2147483648.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (f < -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(f);
}

} // namespace greenrow
