// SpriteRenderer: a sprite drawn in the world at its object's transform, tinted by its
// colour, with a material of named colour properties ("_EmisColor": the emission tint the
// platform adds to the sprite).
#pragma once

#include "engine/Colour.hpp"
#include "engine/Component.hpp"
#include "engine/Sprite.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace greenrow {

class SpriteRenderer final : public Component {
public:
    static constexpr std::string_view kEmissionColour = "_EmisColor";

    SpriteRenderer() = default;
    explicit SpriteRenderer(SpriteRef sprite) : sprite_(std::move(sprite)) {}

    const SpriteRef& sprite() const { return sprite_; }
    // nullptr clears it: nothing is drawn.
    void setSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    Colour colour() const { return colour_; }
    void setColour(Colour colour) { colour_ = colour; }

    // Among sprites at the same depth, higher draws on top.
    int sortingOrder = 0;
    bool flipX = false;

    void setMaterialColour(std::string_view name, Colour colour);
    std::optional<Colour> materialColour(std::string_view name) const;
    // In the order first set.
    const std::vector<std::pair<std::string, Colour>>& materialColours() const {
        return materialColours_;
    }

private:
    SpriteRef sprite_;
    Colour colour_;
    std::vector<std::pair<std::string, Colour>> materialColours_;
};

} // namespace greenrow
