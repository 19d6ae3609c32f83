// DecoText: writing and strictly reading the decoration and colour texts.
#include "records/DecoText.hpp"

#include "engine/NumberText.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace greenrow {

namespace {

// An empty text gives one empty piece and a trailing '#' gives an empty last piece, so "4#1#"
// splits into "4", "1" and "". The pieces are views into the caller's text and hold only as long
// as it does.
std::vector<std::string_view> splitHash(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find('#', start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// NaN has to be refused before the clamp: its comparisons are all false, so std::clamp would hand
// it back unchanged.
std::optional<float> finiteField(std::string_view field) {
    const auto v = text::parseFloat(field);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return std::clamp(*v, 0.0f, 1.0f); // a tint multiplies: nothing past full or below none
}

// The writing side substitutes 0 where finiteField refuses, so infinity also becomes 0, not 1.
float unitPart(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// The colour starting at field `first` (0-based).
std::optional<Colour> colourFrom(const std::vector<std::string_view>& parts, std::size_t first,
                                 AlphaField alpha) {
    // "4#1#0.5#0" has four pieces: read from field 1 that is enough with AlphaField::One (1 + 3)
    // but one short with AlphaField::Read (1 + 4).
    const std::size_t needed = alpha == AlphaField::Read ? 4 : 3;
    if (parts.size() < first + needed)
        return std::nullopt;
    const auto r = finiteField(parts[first]);
    const auto g = finiteField(parts[first + 1]);
    const auto b = finiteField(parts[first + 2]);
    if (!r || !g || !b)
        return std::nullopt;
    float a = 1.0f;
    if (alpha == AlphaField::Read) {
        const auto read = finiteField(parts[first + 3]);
        if (!read)
            return std::nullopt;
        a = *read;
    }
    return Colour{*r, *g, *b, a};
}

} // namespace

Colour clampColour(const Colour& c) {
    return Colour{unitPart(c.r), unitPart(c.g), unitPart(c.b), unitPart(c.a)};
}

std::string writeColourText(const Colour& in) {
    // Clamped before formatting, so no NaN or infinity gets into a text that finiteField would
    // refuse on reading.
    const Colour c = clampColour(in);
    return text::formatFloat(c.r) + "#" + text::formatFloat(c.g) + "#" + text::formatFloat(c.b) +
           "#" + text::formatFloat(c.a);
}

// The id is written as given, without a check; a negative one gives a text that readDecoText
// refuses.
std::string writeDecoText(std::int32_t id, const Colour& colour) {
    return text::formatInt(id) + "#" + writeColourText(colour);
}

std::optional<DecoText> readDecoText(std::string_view textIn, std::size_t catalogueSize,
                                     AlphaField alpha) {
    const std::vector<std::string_view> parts = splitHash(textIn);
    const auto id = text::parseInt(parts[0]); // a split always gives one piece
    // With a catalogue of 5 the ids 0 to 4 pass; with an empty one no id does.
    if (!id || *id < 0 || static_cast<std::size_t>(*id) >= catalogueSize)
        return std::nullopt;
    const auto colour = colourFrom(parts, 1, alpha);
    if (!colour)
        return std::nullopt;
    return DecoText{*id, *colour};
}

std::optional<Colour> readColourText(std::string_view textIn, AlphaField alpha) {
    // The temporary list lives until the call returns, and the Colour holds plain numbers, so
    // nothing returned points into the text.
    return colourFrom(splitHash(textIn), 0, alpha);
}

} // namespace greenrow
