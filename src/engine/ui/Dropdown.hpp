// Dropdown: a choice among option texts (the language selector).
#pragma once

#include "engine/Component.hpp"
#include "engine/ValueEvent.hpp"

#include <string>
#include <vector>

namespace greenrow {

class Dropdown final : public Component {
public:
    std::vector<std::string> options;

    int value() const { return value_; }
    // Clamped to 0..options.size()-1 (0 when there are none); fires onValueChanged when
    // the stored index changes.
    void setValue(int value);
    void setValueWithoutNotify(int value);
    // After editing options: re-clamps the index without firing.
    void refreshShownValue();

    // The selected option's text, or "" when there is none.
    const std::string& captionText() const;

    ValueEvent<int>& onValueChanged() { return onValueChanged_; }

private:
    int clamp(int value) const;

    ValueEvent<int> onValueChanged_;
    int value_ = 0;
};

} // namespace greenrow
