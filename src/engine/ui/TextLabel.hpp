// TextLabel: a line of interface text; the platform lays it out inside the object's UiRect.
#pragma once

#include "engine/Colour.hpp"
#include "engine/Component.hpp"

#include <string>

namespace greenrow {

class TextLabel final : public Component {
public:
    enum class Align { Left, Center, Right };

    TextLabel() = default;
    explicit TextLabel(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    Colour colour;
    float fontSize = 24.0f; // reference pixels
    Align align = Align::Center;

private:
    std::string text_;
};

} // namespace greenrow
