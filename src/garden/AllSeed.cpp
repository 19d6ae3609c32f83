// AllSeed: lookup of a seed entry by plant id.
#include "garden/AllSeed.hpp"

namespace greenrow {

const Semilla* AllSeed::seed(std::int32_t id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= Seeds.size())
        return nullptr;
    return &Seeds[static_cast<std::size_t>(id)];
}

} // namespace greenrow
