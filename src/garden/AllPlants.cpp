// AllPlants: lookups of the plant templates by plant id.
#include "garden/AllPlants.hpp"

#include "garden/Planta.hpp"

namespace greenrow {

const Template* AllPlants::plantTemplate(std::int32_t id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= Plantas.size())
        return nullptr;
    return Plantas[static_cast<std::size_t>(id)].get();
}

const Planta* AllPlants::templatePlanta(std::int32_t id) const {
    const Template* t = plantTemplate(id);
    return t != nullptr ? t->own<Planta>() : nullptr;
}

} // namespace greenrow
