// Image: a sprite drawn in the object's UiRect, tinted by its colour. No sprite: nothing.
#pragma once

#include "engine/Colour.hpp"
#include "engine/Component.hpp"
#include "engine/Sprite.hpp"

namespace greenrow {

class Image final : public Component {
public:
    Image() = default;
    explicit Image(SpriteRef sprite) : sprite_(std::move(sprite)) {}

    const SpriteRef& sprite() const { return sprite_; }
    // nullptr clears it.
    void setSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    Colour colour() const { return colour_; }
    void setColour(Colour colour) { colour_ = colour; }

    // Fit the sprite inside the rectangle keeping its proportions, rather than stretching.
    bool preserveAspect = true;

private:
    SpriteRef sprite_;
    Colour colour_;
};

} // namespace greenrow
