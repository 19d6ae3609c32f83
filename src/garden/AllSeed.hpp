// AllSeed and Semilla: the seed list by plant id (price and picture of each kind's seed).
#pragma once

#include "engine/Component.hpp"
#include "engine/Sprite.hpp"

#include <cstdint>
#include <vector>

namespace greenrow {

struct Semilla {
    std::int32_t IdPlant_seed = 0; // carried along; lookups use the list index
    float Precio = 0.0f;           // a whole number of money
    SpriteRef ImagenSeed;
};

class AllSeed : public Component {
public:
    std::vector<Semilla> Seeds;

    // Entry `id`, or null outside the list.
    const Semilla* seed(std::int32_t id) const;
};

} // namespace greenrow
