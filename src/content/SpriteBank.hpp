// SpriteBank: one shared Sprite per picture name and size, so a scene's objects share them.
#pragma once

#include "engine/Sprite.hpp"

#include <map>
#include <string>
#include <tuple>

namespace greenrow {

class SpriteBank {
public:
    // `width` x `height`: world units for world sprites, reference pixels for interface ones.
    SpriteRef get(const std::string& name, float width = 1.0f, float height = 1.0f);

private:
    std::map<std::tuple<std::string, float, float>, SpriteRef> sprites_;
};

} // namespace greenrow
