// Slider: the stored value always lies in the range (and is whole when asked), and
// listeners hear only real changes, so a volume listener is not re-saved for nothing.
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

namespace greenrow {

float Slider::constrain(float value) const {
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    value = std::clamp(value, lo, hi);
    if (wholeNumbers_)
        value = std::round(value);
    return value;
}

void Slider::store(float value, bool notify) {
    if (std::isnan(value))
        return;
    const float constrained = constrain(value);
    if (constrained == value_)
        return;
    value_ = constrained;
    if (notify)
        onValueChanged_.invoke(value_);
}

void Slider::setValue(float value) {
    store(value, true);
}
void Slider::setValueWithoutNotify(float value) {
    store(value, false);
}

void Slider::setRange(float min, float max) {
    if (std::isnan(min) || std::isnan(max))
        return;
    min_ = min;
    max_ = max;
    store(value_, true);
}

void Slider::setWholeNumbers(bool wholeNumbers) {
    wholeNumbers_ = wholeNumbers;
    store(value_, true);
}

float Slider::normalizedValue() const {
    const float span = max_ - min_;
    if (span == 0.0f || !std::isfinite(span))
        return 0.0f;
    return std::clamp((value_ - min_) / span, 0.0f, 1.0f);
}

} // namespace greenrow
