// Sprite: a named picture. The platform resolves the name to art (data/art/<name>.svg).
#pragma once

#include <memory>
#include <string>

namespace greenrow {

struct Sprite {
    std::string name;
    float width = 1.0f; // world units (or reference pixels in the interface)
    float height = 1.0f;
};
using SpriteRef = std::shared_ptr<const Sprite>;

} // namespace greenrow
