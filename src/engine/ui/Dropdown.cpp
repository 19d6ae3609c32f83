// Dropdown: the index always names an option (or is 0 when there are none).
#include "engine/ui/Dropdown.hpp"

#include <algorithm>

namespace greenrow {

int Dropdown::clamp(int value) const {
    if (options.empty())
        return 0;
    // Option lists are tiny; the cast cannot lose anything that matters.
    const int last = static_cast<int>(std::min<std::size_t>(options.size() - 1, 0x7fffffff));
    return std::clamp(value, 0, last);
}

void Dropdown::setValue(int value) {
    const int clamped = clamp(value);
    if (clamped == value_)
        return;
    value_ = clamped;
    onValueChanged_.invoke(value_);
}

void Dropdown::setValueWithoutNotify(int value) {
    value_ = clamp(value);
}

void Dropdown::refreshShownValue() {
    value_ = clamp(value_);
}

const std::string& Dropdown::captionText() const {
    static const std::string empty;
    if (value_ < 0 || static_cast<std::size_t>(value_) >= options.size())
        return empty;
    return options[static_cast<std::size_t>(value_)];
}

} // namespace greenrow
