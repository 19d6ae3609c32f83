// Colour: red, green, blue, alpha as 32-bit floats in 0..1.
#pragma once

namespace greenrow {

struct Colour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    bool operator==(const Colour&) const = default;
    static constexpr Colour white() { return {1, 1, 1, 1}; }
};

} // namespace greenrow
