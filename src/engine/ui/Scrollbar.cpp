// Scrollbar: the size is always a drawable fraction, whatever arithmetic produced it.
#include "engine/ui/Scrollbar.hpp"

#include <cmath>

namespace greenrow {

void Scrollbar::setSize(float size) {
    if (std::isnan(size))
        size = 0.0f;
    size_ = size < 0.0f ? 0.0f : (size > 1.0f ? 1.0f : size);
}

} // namespace greenrow
