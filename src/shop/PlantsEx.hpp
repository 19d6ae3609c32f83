// PlantsEx: the display catalogue by plant id: each kind's name, sale price, the object a
// stand shows while the plant is for sale, and the picture of its list entry. Filled when the
// scene is built and never changed at run time.
#pragma once

#include "engine/Component.hpp"
#include "engine/Sprite.hpp"
#include "engine/Template.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace greenrow {

class PlantsEx : public Component {
public:
    struct Plant {
        std::string Nombre;  // Spanish name
        std::int32_t ID = 0; // carried along; lookups use the list index
        float PrecioVenta = 0.0f;
        std::shared_ptr<const Template> PlantaObj;
        SpriteRef ImagenPlant;
        std::string NombreEn; // English name; empty: the panel shows Nombre
    };

    std::vector<Plant> PlantsE;

    // Entry `id`, or null outside the list.
    const Plant* plant(std::int32_t id) const;
};

} // namespace greenrow
