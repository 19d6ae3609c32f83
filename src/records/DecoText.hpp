// DecoText: the decoration text (id "#" red "#" green "#" blue "#" alpha) and the colour
// text (red "#" green "#" blue "#" alpha) that pots and stands store, written and read in one
// place. The readers are strict: a text that does not read gives nothing, never a guess.
#pragma once

#include "engine/Colour.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace greenrow {

// Which colour fields a reader takes: a pot reads red, green and blue with alpha 1, a stand
// reads alpha too. Fields past the ones read are ignored.
enum class AlphaField { One, Read };

struct DecoText {
    std::int32_t id = 0;
    Colour colour;
};

// Every part within 0..1; a part that is not a number becomes 0.
Colour clampColour(const Colour& colour);

// "4#1#0.5#0#1": parts clamped to 0..1, every number in the default float text.
std::string writeDecoText(std::int32_t id, const Colour& colour);
// "1#0.5#0#1".
std::string writeColourText(const Colour& colour);

// Nothing on a missing field, a field that is not a number, a non-finite value, or an id
// that is not below `catalogueSize`. Colour parts outside 0..1 are clamped into it.
std::optional<DecoText> readDecoText(std::string_view text, std::size_t catalogueSize,
                                     AlphaField alpha);
// Nothing on a missing field, a field that is not a number or a non-finite value; parts
// clamped to 0..1.
std::optional<Colour> readColourText(std::string_view text, AlphaField alpha);

} // namespace greenrow
