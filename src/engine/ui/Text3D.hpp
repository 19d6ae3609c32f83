// Text3D: a text label standing in the world at its object's transform (a price tag, a
// plant's timer), drawn facing the camera.
#pragma once

#include "engine/Colour.hpp"
#include "engine/Component.hpp"

#include <string>

namespace greenrow {

class Text3D final : public Component {
public:
    Text3D() = default;
    explicit Text3D(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    Colour colour;
    float fontSize = 0.5f; // world units: the height of a line

private:
    std::string text_;
};

} // namespace greenrow
