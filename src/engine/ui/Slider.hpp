// Slider: a value dragged between a minimum and a maximum (music and effect volumes).
#pragma once

#include "engine/Component.hpp"
#include "engine/ValueEvent.hpp"

namespace greenrow {

class Slider final : public Component {
public:
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Re-clamps the value, firing onValueChanged when that changes it. NaN limits are
    // ignored; a reversed range (min > max) clamps between the two all the same.
    void setRange(float min, float max);

    bool wholeNumbers() const { return wholeNumbers_; }
    // Turning it on rounds the value (firing when that changes it).
    void setWholeNumbers(bool wholeNumbers);

    float value() const { return value_; }
    // Clamped to the range, then rounded (std::round) when wholeNumbers; fires
    // onValueChanged only when the stored value changes. NaN is ignored.
    void setValue(float value);
    void setValueWithoutNotify(float value);

    // 0 at min, 1 at max (0 when the range is empty).
    float normalizedValue() const;

    ValueEvent<float>& onValueChanged() { return onValueChanged_; }

private:
    float constrain(float value) const;
    void store(float value, bool notify);

    ValueEvent<float> onValueChanged_;
    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
};

} // namespace greenrow
