// Ubicacion: the two places of the nursery. No value 0 is defined.
#pragma once

#include <cstdint>

namespace greenrow {

enum class Ubicacion : std::int32_t { Siembra = 1, Tienda = 2 };

} // namespace greenrow
