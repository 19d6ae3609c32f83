// SpriteRenderer: the material's named colours, kept in the order first set.
#include "engine/SpriteRenderer.hpp"

namespace greenrow {

void SpriteRenderer::setMaterialColour(std::string_view name, Colour colour) {
    for (auto& [key, value] : materialColours_)
        if (key == name) {
            value = colour;
            return;
        }
    materialColours_.emplace_back(std::string(name), colour);
}

std::optional<Colour> SpriteRenderer::materialColour(std::string_view name) const {
    for (const auto& [key, value] : materialColours_)
        if (key == name)
            return value;
    return std::nullopt;
}

} // namespace greenrow
