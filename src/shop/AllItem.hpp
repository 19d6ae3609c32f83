// AllItem: the item catalogue by plant id (name, price and picture of each kind's harvest
// item). Filled when the scene is built; it does nothing at creation or per frame.
#pragma once

#include "engine/Component.hpp"
#include "engine/Sprite.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace greenrow {

class AllItem : public Component {
public:
    struct Item {
        std::string Nombre;
        std::int32_t ID = 0; // carried along; lookups use the list index
        float PrecioVenta = 0.0f;
        SpriteRef ImagenItem;
    };

    std::vector<Item> Items;

    // Entry `id`, or null outside the list.
    const Item* item(std::int32_t id) const {
        if (id < 0 || static_cast<std::size_t>(id) >= Items.size())
            return nullptr;
        return &Items[static_cast<std::size_t>(id)];
    }
};

} // namespace greenrow
