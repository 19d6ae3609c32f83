// InputField: typed or pasted text is made valid UTF-8 and cut by characters, so a stored
// or shown text never ends in half a letter.
#include "engine/ui/InputField.hpp"

#include <cstddef>

namespace greenrow {

namespace {

// Length of the well-formed UTF-8 sequence starting at `i` (no overlongs, surrogates or
// code points past U+10FFFF), or 0 when the byte there does not start one.
std::size_t sequenceLength(const std::string& s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            lo = 0xA0;
        else if (lead == 0xED)
            hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            lo = 0x90;
        else if (lead == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    if (s.size() - i < length)
        return 0;
    // Only the second byte has a narrowed range; the rest are plain continuation bytes.
    if (byte(i + 1) < lo || byte(i + 1) > hi)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    return length;
}

} // namespace

std::string InputField::sanitize(std::string text) const {
    std::string out;
    out.reserve(text.size());
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text, i);
        if (length == 0) {
            ++i; // a stray byte: dropped, the next one may start a character
            continue;
        }
        if (characterLimit_ > 0 && characters == static_cast<std::size_t>(characterLimit_))
            break;
        out.append(text, i, length);
        ++characters;
        i += length;
    }
    return out;
}

void InputField::store(std::string text, bool notify) {
    std::string clean = sanitize(std::move(text));
    if (clean == text_)
        return;
    text_ = std::move(clean);
    if (notify)
        onValueChanged_.invoke(text_);
}

void InputField::setText(std::string text) {
    store(std::move(text), true);
}
void InputField::setTextWithoutNotify(std::string text) {
    store(std::move(text), false);
}

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    store(text_, true);
}

void InputField::submit() {
    onEndEdit_.invoke(text_);
}

} // namespace greenrow
