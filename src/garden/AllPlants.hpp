// AllPlants: the plant templates by plant id (each carries a Planta). Pots copy template id
// when planting or restoring; the care panel reads the template's own values.
#pragma once

#include "engine/Component.hpp"
#include "engine/Template.hpp"

#include <memory>
#include <vector>

namespace greenrow {

class Planta;

class AllPlants : public Component {
public:
    std::vector<std::shared_ptr<const Template>> Plantas;

    // The template of plant id `id`, or null outside the list.
    const Template* plantTemplate(std::int32_t id) const;
    // The never-started Planta of template `id` (its configured values), or null.
    const Planta* templatePlanta(std::int32_t id) const;
};

} // namespace greenrow
