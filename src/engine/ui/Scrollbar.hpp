// Scrollbar: a bar whose handle covers `size` of its length; the game uses it as a fill
// bar (growth, loading progress).
#pragma once

#include "engine/Component.hpp"

namespace greenrow {

class Scrollbar : public Component {
public:
    float size() const { return size_; }
    // Clamped to 0..1; NaN reads as 0, +inf as 1, -inf as 0.
    void setSize(float size);

private:
    float size_ = 0.0f;
};

} // namespace greenrow
