// PlantsEx: the bounded lookup of a display entry.
#include "shop/PlantsEx.hpp"

namespace greenrow {

const PlantsEx::Plant* PlantsEx::plant(std::int32_t id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= PlantsE.size())
        return nullptr;
    return &PlantsE[static_cast<std::size_t>(id)];
}

} // namespace greenrow
