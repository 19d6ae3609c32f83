// Scrollbar: a bar whose handle covers `size` of its length; the game uses it as a fill
// bar (growth, loading progress).
#pragma once

#include "engine/Colour.hpp"
#include "engine/Component.hpp"

namespace greenrow {

class Scrollbar final : public Component {
public:
    float size() const { return size_; }
    // Clamped to 0..1; NaN reads as 0, +inf as 1, -inf as 0.
    void setSize(float size);

    // The colour of the filled part (water, life, growth each have their own).
    Colour fillColour{0.45f, 0.78f, 0.42f, 1.0f};

private:
    float size_ = 0.0f;
};

} // namespace greenrow
