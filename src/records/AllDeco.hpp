// AllDeco: the decoration catalogue, indexed by decoration id. Filled when the scene is
// built and never changed at run time.
#pragma once

#include "engine/Component.hpp"
#include "engine/Sprite.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace greenrow {

struct Decoinfo {
    std::string NameDecoration;
    std::int32_t Id = 0;
    std::int32_t level = 0;
    float Fama = 0.0f;
    std::int32_t Precio = 0;
    SpriteRef Image;
};

class AllDeco : public Component {
public:
    std::vector<Decoinfo> DecoList;
};

} // namespace greenrow
